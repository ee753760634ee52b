#pragma once
#include <cfloat>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

class PauseManager;
namespace engine {
class Image;
}

// The full-screen fade behind which days, rooms and scenes change: the screen darkens, shows the
// day text for a while and lightens again. Callers hang actions on its halfway point and its
// end; a blackout started later drops the actions of the one before, including those of the
// running list that a callback starting it has not reached yet.
class ScreenBlackoutManager : public engine::Component {
public:
    using BlackoutEvent = std::function<void()>;

    float fadeTimer = FLT_MAX;  // FLT_MAX: no blackout running
    float fadeTimerMax = 0.0f;
    engine::Ref<engine::GameObject> blackoutObject;
    engine::Ref<engine::GameObject> blackoutPrimaryTextGo;
    engine::Ref<engine::GameObject> blackoutSecondaryTextGo;
    engine::Ref<engine::Image> trafficIcon;
    engine::Ref<PauseManager> pauseManager;
    float showDayTextTime = 0.0f;
    float hideDayTextTime = 0.0f;
    bool showingDayText = false;
    bool halfWayPointReached = false;
    bool paused = false;
    std::vector<BlackoutEvent> halfwayEvents;
    std::vector<BlackoutEvent> endEvents;

    void Start() override;
    void Update() override;

    void StartBlackout(std::optional<engine::Color> colour = std::nullopt);
    // Starts at 70 % of the length, past the halfway point: for scenes that open from black.
    void StartBlackoutHalfway();
    void AddHalfwayEvent(BlackoutEvent action) { halfwayEvents.push_back(std::move(action)); }
    void AddEndEvent(BlackoutEvent action) { endEvents.push_back(std::move(action)); }
    void SetPrimaryText(const std::string& text);
    void SetSecondaryText(const std::string& text);
    void PauseBlackout();
    void ResumeBlackout();

private:
    class UIElementAnimate* Animation() const;
    void ReadTimes();
    void Fire(const std::vector<BlackoutEvent>& events);

    // Counts the blackouts started, so that a callback list being fired sees a restart.
    unsigned blackoutsStarted = 0;
};
