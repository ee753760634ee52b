#pragma once
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/ui/GenericUIButton.h"

namespace engine {
class GameObject;
}

namespace MwButtons {

// A button that works as a horizontal slider: holding select on it drags the knob along the
// track between endPoint (value 0) and startPoint (value 1) until select is let go.
class SliderHandler : public GenericUIButton {
public:
    engine::Ref<engine::GameObject> selector;
    engine::Ref<engine::GameObject> startPoint;
    engine::Ref<engine::GameObject> endPoint;
    engine::Vector3 selectorDefaultPosition;
    bool sliding = false;
    float value = 0.5f;

    void Start() override;
    void Update() override;
    void HandleFocusUpdate() override;
    // Puts the knob at that value.
    void SetValue(float newValue);

private:
    bool HasTrack() const { return selector && startPoint && endPoint; }
};

}  // namespace MwButtons
