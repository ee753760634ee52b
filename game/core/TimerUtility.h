#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PauseManager;

// The global list of one-shot delayed actions. One component in the running scene advances the
// pending timers each frame and fires the expired ones in the update after.
class TimerUtility : public engine::Component {
public:
    class Timer {
    public:
        Timer(float delay, std::function<void()> action, bool runOnPause = false);

        // Adds the frame's delta time; true once maxTime has been exceeded.
        bool CheckIfFinished();
        void InvokeEvent();
        const std::function<void()>& EventToFire() const { return eventToFire; }
        void SetEventToFire(std::function<void()> e) { eventToFire = std::move(e); }

        float maxTime;
        float timer = 0.0f;
        std::function<void()> eventToFire;
        bool runOnPause;
        // Fired at once, instead of dropped, when the timers are cleared (a scene switch): for
        // actions that settle something already under way, such as a payment.
        bool settleOnClear = false;
    };
    using TimerRef = std::shared_ptr<Timer>;

    // Process-wide; they outlive scenes.
    static inline std::vector<TimerRef> timers;
    static inline std::vector<TimerRef> timersToRemove;

    static TimerRef AddTimer(float delay, std::function<void()> action, bool runOnPause = false);
    static void AddTimer(TimerRef timer);
    // A timer that fires at once when the timers are cleared before it is due.
    static TimerRef AddSettlingTimer(float delay, std::function<void()> action);
    // Drops every pending timer (settling timers fire first); timers that expired in the last
    // update still fire.
    static void ClearTimers();
    // Both lists empty, as at process start (tests).
    static void ResetForTests();

    void Awake() override;
    void Update() override;

    engine::Ref<PauseManager> pauseManager;
    bool checkForPause = true;
};
