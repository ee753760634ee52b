#include "game/ui/ScreenBlackoutManager.h"

#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerUtility.h"
#include "game/core/PauseManager.h"
#include "game/ui/UIElementAnimate.h"

UIElementAnimate* ScreenBlackoutManager::Animation() const {
    engine::GameObject* object = blackoutObject.Get();
    UIElementAnimate* animation = object ? object->GetComponent<UIElementAnimate>() : nullptr;
    if (!animation) throw std::runtime_error("The blackout object needs its fade animation");
    return animation;
}

void ScreenBlackoutManager::Start() {
    ReadTimes();
    pauseManager = ManagerUtility::GetManager<PauseManager>();
}

void ScreenBlackoutManager::ReadTimes() {
    const engine::AnimationCurve& curve = Animation()->curve;
    // Key 2 shows the day text, key 3 hides it, the last key ends the blackout.
    if (curve.length() < 3) throw std::runtime_error("The blackout curve needs at least three keys");
    fadeTimerMax = curve.LastKeyTime();
    showDayTextTime = curve[1].time;
    hideDayTextTime = curve[2].time;
}

void ScreenBlackoutManager::StartBlackout(std::optional<engine::Color> colour) {
    // A scene's boot object may start its opening fade before this manager's own start.
    if (fadeTimerMax <= 0.0f) ReadTimes();
    engine::Color start = colour.value_or(engine::Color(0, 0, 0, 0));
    start.a = 0.0f;
    UIElementAnimate* animation = Animation();
    if (engine::Image* image = blackoutObject->GetComponent<engine::Image>()) image->color = start;
    animation->SetStartingColour(start);
    animation->finalColour = engine::Color(start.r, start.g, start.b, 1.0f);
    animation->StartAnimation();
    fadeTimer = 0.0f;
    halfWayPointReached = false;
    ++blackoutsStarted;
    halfwayEvents.clear();
    endEvents.clear();
    paused = false;
}

void ScreenBlackoutManager::StartBlackoutHalfway() {
    StartBlackout();
    Animation()->SkipToPointInAnimation(0.7f);
    halfWayPointReached = true;
    fadeTimer = 0.7f * fadeTimerMax;
}

// A callback that starts a new blackout drops what the old one still held: the callbacks after
// it in this list do nothing. The night steps rely on it, since the new blackout's callbacks
// repeat them (the room reset, the day's start). The copy keeps callbacks added to this list
// while it fires out of this firing.
void ScreenBlackoutManager::Fire(const std::vector<BlackoutEvent>& events) {
    const std::vector<BlackoutEvent> due = events;
    const unsigned blackout = blackoutsStarted;
    for (const BlackoutEvent& event : due) {
        if (blackoutsStarted != blackout) return;
        if (event) event();
    }
}

void ScreenBlackoutManager::Update() {
    if (paused) return;
    if (fadeTimer >= fadeTimerMax || (pauseManager && pauseManager->paused)) return;
    fadeTimer += engine::Time::deltaTime();
    if (!halfWayPointReached && fadeTimer >= fadeTimerMax / 2.0f) {
        halfWayPointReached = true;
        Fire(halfwayEvents);
    }
    engine::GameObject* dayText = blackoutPrimaryTextGo ? blackoutPrimaryTextGo->parent() : nullptr;
    if (!showingDayText && fadeTimer > showDayTextTime) {
        showingDayText = true;
        if (dayText) dayText->SetActive(true);
    }
    if (showingDayText && fadeTimer > hideDayTextTime) {
        showingDayText = false;
        if (dayText) dayText->SetActive(false);
    }
    if (fadeTimer >= fadeTimerMax) Fire(endEvents);
}

void ScreenBlackoutManager::SetPrimaryText(const std::string& text) {
    if (engine::GameObject* object = blackoutPrimaryTextGo.Get())
        if (auto* label = object->GetComponent<engine::Text>()) label->SetText(text);
}

void ScreenBlackoutManager::SetSecondaryText(const std::string& text) {
    if (engine::GameObject* object = blackoutSecondaryTextGo.Get())
        if (auto* label = object->GetComponent<engine::Text>()) label->SetText(text);
    if (text.empty())
        if (engine::Image* icon = trafficIcon.Get()) icon->gameObject()->SetActive(false);
}

void ScreenBlackoutManager::PauseBlackout() {
    paused = true;
    Animation()->SetPaused(true);
}

void ScreenBlackoutManager::ResumeBlackout() {
    paused = false;
    Animation()->SetPaused(false);
}
