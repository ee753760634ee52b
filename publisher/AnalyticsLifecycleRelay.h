#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

// Reports focus changes and quitting to analytics while the game's scenes run; made once at the
// hand-over from the login scene, kept across scene switches. A second one removes itself.
class AnalyticsLifecycleRelay : public engine::Component {
public:
    static void Initialize();
    static bool Exists() { return instance_ != nullptr; }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool focused);

    static void ResetForTests() { instance_ = nullptr; }

private:
    static inline AnalyticsLifecycleRelay* instance_ = nullptr;
    engine::Event<bool>::Handle focusListener_ = 0;
};
