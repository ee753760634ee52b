#include "game/core/TimerUtility.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/ManagerUtility.h"
#include "game/core/PauseManager.h"

TimerUtility::Timer::Timer(float delay, std::function<void()> action, bool runOnPause_)
    : maxTime(delay), eventToFire(std::move(action)), runOnPause(runOnPause_) {}

bool TimerUtility::Timer::CheckIfFinished() {
    timer += engine::Time::deltaTime();
    return maxTime < timer;
}

void TimerUtility::Timer::InvokeEvent() {
    if (eventToFire) eventToFire();
}

TimerUtility::TimerRef TimerUtility::AddTimer(float delay, std::function<void()> action, bool runOnPause) {
    auto t = std::make_shared<Timer>(delay, std::move(action), runOnPause);
    timers.push_back(t);
    return t;
}

void TimerUtility::AddTimer(TimerRef timer) { timers.push_back(std::move(timer)); }

TimerUtility::TimerRef TimerUtility::AddSettlingTimer(float delay, std::function<void()> action) {
    auto timer = AddTimer(delay, std::move(action));
    timer->settleOnClear = true;
    return timer;
}

void TimerUtility::ClearTimers() {
    std::vector<TimerRef> pending;
    pending.swap(timers);
    for (const auto& timer : pending)
        if (timer && timer->settleOnClear && timer->eventToFire) timer->eventToFire();
}

void TimerUtility::ResetForTests() {
    timers.clear();
    timersToRemove.clear();
}

void TimerUtility::Awake() {
    // A scene without a pause manager never holds its timers.
    PauseManager* pause = ManagerUtility::FindManager<PauseManager>();
    pauseManager = engine::Ref<PauseManager>(pause);
    if (!pause) checkForPause = false;
}

void TimerUtility::Update() {
    PauseManager* pause = pauseManager.Get();
    const bool paused = checkForPause && pause && pause->paused;

    // Fire phase: what expired in the previous update, in expiry order.
    const auto queue = timersToRemove;
    for (const TimerRef& t : queue) {
        if (paused && !t->runOnPause) continue;
        try {
            t->InvokeEvent();
        } catch (const std::exception& e) {
            ENGINE_DEV_ONLY(engine::Log::Warning(std::string("A delayed action failed: ") + e.what()));
        } catch (...) {
            ENGINE_DEV_ONLY(engine::Log::Warning("A delayed action failed"));
        }
        std::erase(timers, t);
    }
    timersToRemove = std::vector<TimerRef>();

    // Advance phase: timers added by the actions above accrue this frame too.
    const auto pending = timers;
    for (const TimerRef& t : pending) {
        if (paused && !t->runOnPause) continue;
        if (t->CheckIfFinished()) timersToRemove.push_back(t);
    }
}
