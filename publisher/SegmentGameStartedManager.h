#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

// Reports a game start each time the application comes back from the background.
class SegmentGameStartedManager : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Event<bool>::Handle focusListener_ = 0;
};
