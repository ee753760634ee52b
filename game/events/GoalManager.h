#pragma once
#include <cfloat>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Decimal.h"
#include "game/core/types/CardTypes.h"
#include "game/core/types/RoomTypes.h"
#include "game/core/types/SavedStateTypes.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
namespace MwButtons {
class ClaimDecorationButton;
class DecorationSelector;
}
class BoosterUIElementHandler;
class DecorationManager;
class GoalStreakUiHandler;
class UIElementAnimate;

// The weekly goal: the goal the player picked from the visitor's two offers, its progress from
// all over the shop, the room's goal panel with its ticking bar, and the reward-claim screen.
class GoalManager : public engine::Component {
public:
    using GoalType = SavedRecords::GoalType;
    // The weekly goal as the save slot keeps it.
    using WeeklyGoalDto = SavedRecords::WeeklyGoalDto;

    class WeeklyGoal {
    public:
        GoalType type = GoalType::Reputation;
        engine::Decimal goalAmount;
        engine::Decimal goalProgress;
        // The day by which the goal is due.
        std::int32_t turnLimit = 0;
        // The goal's text without the time part, in the current language.
        std::string description;
        // Exactly one of the two rewards is set.
        std::shared_ptr<Types::Decoration> decorationReward;
        std::shared_ptr<Types::Booster> boosterReward;
        bool complete = false;
        // 1 + the goals met in a row before this one.
        std::int32_t currentStreak = 1;
    };

    // Progress drawn as a full bar; ticks between.
    static constexpr float fullBarValue = 7.0f;
    static constexpr float tickStep = 0.2f;

    std::shared_ptr<WeeklyGoal> currentWeeklyGoal;
    engine::Ref<DecorationManager> decorationManager;
    engine::Ref<engine::GameObject> noGoalBlocker;
    engine::Ref<engine::GameObject> seasonGoalUIParent;
    engine::Ref<engine::GameObject> seasonGoalTick;
    engine::Ref<engine::GameObject> seasonGoalTickAnimate;
    std::vector<engine::Ref<engine::Text>> seasonGoalDescriptions;
    std::vector<engine::Ref<GoalStreakUiHandler>> goalStreakUis;
    std::vector<engine::Ref<engine::Text>> seasonGoalTimes;
    std::vector<engine::Ref<engine::GameObject>> seasonGoalTimeIcons;
    std::vector<engine::Ref<engine::RectTransform>> progressBars;
    std::vector<engine::Ref<engine::RectTransform>> progressBarMaxWidths;
    std::vector<engine::Ref<MwButtons::DecorationSelector>> goalDecorations;
    std::vector<engine::Ref<BoosterUIElementHandler>> goalBoosters;
    // Weekday index on which the visitor comes.
    std::int32_t devevoDayIndex = 0;
    // The reward-claim screen.
    engine::Ref<engine::Text> decorationTitle;
    engine::Ref<engine::Image> decorationImage;
    engine::Ref<BoosterUIElementHandler> boosterImage;
    engine::Ref<MwButtons::ClaimDecorationButton> claimDecorationButton;
    // Speed of the bar animation over its time (scene data).
    engine::AnimationCurve timerMultiplierCurve;
    float timerMultiplierTimer = 0.0f;
    float animateTimer = FLT_MAX;
    float animateTimerCurrentMax = 0.0f;
    float animateTimerMax = fullBarValue;
    float lastTickValue = 0.0f;
    float tickIncrements = tickStep;
    engine::Ref<UIElementAnimate> goalShake;

    void Start() override;
    void Update() override;

    std::int32_t DevevoDayIndex() const { return devevoDayIndex; }
    const std::shared_ptr<WeeklyGoal>& GetWeeklyGoal() const { return currentWeeklyGoal; }
    // A weekly goal is running and has been met.
    bool CurrentWeeklyGoalComplete() const { return currentWeeklyGoal && currentWeeklyGoal->complete; }

    void SetWeeklyGoal(const std::shared_ptr<WeeklyGoal>& goal);
    // Progress of that kind; a single sale counts for SellCardForX when it reaches the amount.
    void ProgressTowardsGoal(const engine::Decimal& amount, GoalType type);
    void SetGoalProgress(const engine::Decimal& amount, GoalType type);
    void RenderGoalProgress(bool animate);
    void AnimateProgressBar();
    void TickUp(engine::RectTransform* bar, std::size_t index);
    bool CurrentlyAnimating() const { return animateTimer < animateTimerCurrentMax; }
    void CompleteWeeklyGoal(bool animate);
    // A new day: the days left.
    void StartTurn(std::int32_t turn);
    void UpdateGoalTime(std::int32_t turn);
    std::int32_t GetTurnsLeftForGoal(std::int32_t turn) const;
    void ResetWeeklyGoalUi();
    void ToggleWeeklyGoalUi(bool toggle);
    // The reward-claim screen for a decoration or a booster.
    void SetDecorationUIForCollection(const std::shared_ptr<Types::Decoration>& decoration);
    void SetBoosterUIForCollection(const std::shared_ptr<Types::Booster>& booster);
    // The weekly goal as the save slot keeps it (none without a goal), and back.
    std::shared_ptr<WeeklyGoalDto> GetWeeklyGoalDto() const;
    void LoadWeeklyGoal(const std::shared_ptr<WeeklyGoalDto>& saved);
    // A skipped day: the goal's due day moves on with it.
    void FudgeWeeklyGoalTurnForTimeSkip();

    // The share of the goal reached, as a float; a goal of nothing is reached at once.
    static float ProgressProportion(const WeeklyGoal& goal);

private:
    static std::int32_t CurrentTurn();
    void PaintBars();
};
