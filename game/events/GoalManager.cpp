/*
 * Carries one weekly goal from SetWeeklyGoal or LoadWeeklyGoal to CompleteWeeklyGoal and draws it
 * on the room's panel. goalProgress changes at once and the picture follows: RenderGoalProgress
 * turns the share reached into a target for animateTimer, and Update moves the bars there frame by
 * frame. A goal is marked complete when that animation ends with the amount reached, not at the
 * moment the amount is reached, so progress has to be followed by RenderGoalProgress. The
 * visitor's weekday is set with a new goal and may move once more when the goal is met.
 */
#include "game/events/GoalManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/TimerUtility.h"
#include "game/core/ToTextUtilities.h"
#include "game/events/ClaimDecorationButton.h"
#include "game/events/GoalStreakUiHandler.h"
#include "game/events/WeeklyGoalCreator.h"
#include "game/core/ShopDay.h"
#include "game/core/DaySummary.h"
#include "game/core/WeekManager.h"
#include "game/room/AudioManager.h"
#include "game/room/BoosterUIElementHandler.h"
#include "game/room/DecorationManager.h"
#include "game/room/DecorationSelector.h"
#include "game/ui/UIElementAnimate.h"

namespace {
void Show(engine::GameObject* object, bool show) {
    if (object) object->SetActive(show);
}
template <class T>
void ShowAll(const std::vector<engine::Ref<T>>& objects, bool show) {
    // Switches the whole game object that carries the component, and skips entries that are not
    // set.
    for (const auto& o : objects)
        if (T* t = o.Get()) t->gameObject()->SetActive(show);
}
void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool show) {
    for (const auto& o : objects) Show(o.Get(), show);
}
AudioManager* Audio() { return ManagerUtility::GetManager<AudioManager>(); }
}  // namespace

std::int32_t GoalManager::CurrentTurn() { return ShopDay::Current().currentTurn; }

// The result is not capped: progress of 150 on a goal of 100 gives 1.5. The early return also
// keeps a zero amount out of the division.
float GoalManager::ProgressProportion(const WeeklyGoal& goal) {
    // A goal of nothing (a small streak factor can make one) is met by any progress.
    if (goal.goalAmount <= engine::Decimal(0)) return 1.0f;
    return (goal.goalProgress / goal.goalAmount).ToFloat();
}

void GoalManager::Start() {
    if (!decorationManager) decorationManager = ManagerUtility::FindManager<DecorationManager>();
    // -1 stands for no visitor's day and stays if no day of the week carries the flag; otherwise
    // the first flagged day wins.
    devevoDayIndex = -1;
    // A scene without a calendar has no visitor's day.
    if (const WeekManager* week = ManagerUtility::FindManager<WeekManager>())
        for (std::size_t i = 0; i < week->days.size(); ++i)
            if (week->days[i].devevoVisitDay) {
                devevoDayIndex = static_cast<std::int32_t>(i);
                break;
            }
    // The panel starts hidden and SetWeeklyGoal shows it, so a goal set before Start has run would
    // have its panel hidden again here.
    Show(seasonGoalUIParent.Get(), false);
    Show(noGoalBlocker.Get(), false);
}

void GoalManager::Update() {
    if (CurrentlyAnimating()) AnimateProgressBar();
}

// A null goal only clears the current one and leaves the panel and the visitor's day as they are.
// The goal is stored before anything is drawn because ResetWeeklyGoalUi reads it from
// currentWeeklyGoal.
void GoalManager::SetWeeklyGoal(const std::shared_ptr<WeeklyGoal>& goal) {
    currentWeeklyGoal = goal;
    if (!goal) return;
    // The visitor's day follows the goal's due day; SetDevevoVisitTurn takes a turn and its result
    // is kept as the weekday index.
    devevoDayIndex = ManagerUtility::GetManager<WeekManager>()->SetDevevoVisitTurn(goal->turnLimit);
    ResetWeeklyGoalUi();
    Show(seasonGoalUIParent.Get(), true);
    Show(noGoalBlocker.Get(), true);
    // Both kinds of reward display are switched every time, so the one used by the previous goal
    // disappears when the new goal has the other kind.
    for (const auto& d : goalDecorations)
        if (MwButtons::DecorationSelector* selector = d.Get()) {
            selector->gameObject()->SetActive(goal->decorationReward != nullptr);
            if (goal->decorationReward) selector->SetDecoration(goal->decorationReward);
        }
    for (const auto& b : goalBoosters)
        if (BoosterUIElementHandler* booster = b.Get()) {
            booster->gameObject()->SetActive(goal->boosterReward != nullptr);
            if (goal->boosterReward) booster->SetBooster(goal->boosterReward);
        }
}

void GoalManager::ResetWeeklyGoalUi() {
    ShowAll(seasonGoalTimes, true);
    ShowAll(seasonGoalTimeIcons, true);
    Show(seasonGoalUIParent.Get(), true);
    for (const auto& d : seasonGoalDescriptions)
        if (engine::Text* text = d.Get()) text->SetText(currentWeeklyGoal ? currentWeeklyGoal->description : "");
    // Without a goal the streak is drawn as 1, for which the handler shows no badge.
    for (const auto& s : goalStreakUis)
        if (GoalStreakUiHandler* streak = s.Get()) streak->RenderStreak(currentWeeklyGoal ? currentWeeklyGoal->currentStreak : 1);
    Show(seasonGoalTick.Get(), false);
    for (const auto& b : progressBars)
        if (engine::RectTransform* bar = b.Get()) bar->SetSizeDelta({0.0f, bar->sizeDelta().y});
    PaintBars();
    // With both values at zero CurrentlyAnimating is false, so the emptied bars stay still until
    // RenderGoalProgress sets a target.
    animateTimer = 0.0f;
    animateTimerCurrentMax = 0.0f;
    UpdateGoalTime(CurrentTurn());
}

void GoalManager::PaintBars() {
    for (const auto& b : progressBars)
        if (engine::RectTransform* bar = b.Get())
            if (auto* image = bar->gameObject()->GetComponent<engine::Image>()) image->color = ToTextUtilities::GetPositiveColour();
}

void GoalManager::UpdateGoalTime(std::int32_t turn) {
    if (!currentWeeklyGoal) return;
    const std::int32_t n = GetTurnsLeftForGoal(turn);
    for (const auto& t : seasonGoalTimes)
        if (engine::Text* text = t.Get()) text->SetText(std::to_string(n) + " " + ToTextUtilities::GetTurnUnit(n != 1));
}

// A due day of 14 on turn 12 leaves 2. The result turns negative once the due day has passed, and
// is 0 without a goal.
std::int32_t GoalManager::GetTurnsLeftForGoal(std::int32_t turn) const {
    return currentWeeklyGoal ? currentWeeklyGoal->turnLimit - turn : 0;
}

void GoalManager::StartTurn(std::int32_t turn) {
    if (currentWeeklyGoal) UpdateGoalTime(turn);
}

void GoalManager::ToggleWeeklyGoalUi(bool toggle) { Show(seasonGoalUIParent.Get(), toggle && currentWeeklyGoal); }

// Ignores progress of another type and progress after completion. Between reaching the amount and
// the end of the animation the goal is not yet complete, so further amounts are still added.
void GoalManager::ProgressTowardsGoal(const engine::Decimal& amount, GoalType type) {
    WeeklyGoal* goal = currentWeeklyGoal.get();
    if (!goal || goal->type != type || goal->complete) return;
    if (type == GoalType::SellCardForX) {
        // Sales do not add up for this type: with a goal of 50, two sales of 30 change nothing,
        // while one of 60 sets the progress to exactly 50.
        if (amount < goal->goalAmount) return;
        goal->goalProgress = goal->goalAmount;
    } else {
        goal->goalProgress += amount;
    }
    // The goal already holds the new progress; only the drawing waits two seconds. The callback
    // holds a Ref instead of a bare this, because the manager may be gone when the timer fires.
    const engine::Ref<GoalManager> self(this);
    TimerUtility::AddTimer(2.0f, [self] {
        if (GoalManager* goals = self.Get()) goals->RenderGoalProgress(true);
    });
}

// Replaces the progress instead of adding to it, and draws it without the delay or the long sweep.
void GoalManager::SetGoalProgress(const engine::Decimal& amount, GoalType type) {
    if (!currentWeeklyGoal || currentWeeklyGoal->type != type) return;
    currentWeeklyGoal->goalProgress = amount;
    RenderGoalProgress(false);
}

void GoalManager::RenderGoalProgress(bool animate) {
    if (!currentWeeklyGoal) return;
    // If the last run has ended, the curve starts afresh. During a run only the target moves, so
    // the bar goes on at its present speed. animateTimer is kept in both cases, and the bar
    // continues from where it stands.
    if (animateTimer >= animateTimerCurrentMax) {
        timerMultiplierTimer = 0.0f;
        lastTickValue = 0.0f;
    }
    // The target is on a scale where 7 is a full bar: 40 of 100 gives 0.4 * 7 = 2.8.
    animateTimerCurrentMax = ProgressProportion(*currentWeeklyGoal) * animateTimerMax;
    // Stops just short of the target so that CurrentlyAnimating holds and Update still runs the
    // finishing step. Set equal to the target, the bar would not be drawn and a reached goal would
    // not be completed.
    if (!animate) animateTimer = animateTimerCurrentMax - 0.05f;
}

void GoalManager::AnimateProgressBar() {
    const float dt = engine::Time::deltaTime();
    timerMultiplierTimer += dt;
    const float k = timerMultiplierCurve.Evaluate(timerMultiplierTimer);
    // Past the curve's last key the timer jumps to the target, so the run ends even if the curve
    // has been too slow to get there.
    if (timerMultiplierTimer >= timerMultiplierCurve.LastKeyTime()) animateTimer = animateTimerCurrentMax;
    animateTimer += dt * k;

    const bool reached = currentWeeklyGoal && currentWeeklyGoal->goalProgress >= currentWeeklyGoal->goalAmount;
    bool ticked = false, finished = false;
    for (std::size_t i = 0; i < progressBars.size(); ++i) {
        engine::RectTransform* bar = progressBars[i].Get();
        // TickUp moves lastTickValue up to animateTimer, so after the first bar's tick the
        // comparison would fail for the others; ticked carries them along in the same frame.
        if (ticked || animateTimer > lastTickValue + tickIncrements) {
            TickUp(bar, i);
            // The sound gets the inverse of the speed, 0.5 at double speed. A curve value of zero
            // or less passes 1, which avoids dividing by zero.
            Audio()->PlayGlobalSound("WeeklyGoalTickSingle", k > 0.0f ? 1.0f / k : 1.0f);
            if (UIElementAnimate* shake = goalShake.Get()) shake->StartAnimation();
            ticked = true;
        }
        // The second test matters for an exceeded goal: at 150 of 100 the target is 10.5, but the
        // bar is already full at 7.
        if (animateTimer >= animateTimerCurrentMax || animateTimer >= animateTimerMax) {
            finished = true;
            TickUp(bar, i);
            if (reached) {
                // Moves the timer up to the target, 10.5 in that case, because CurrentlyAnimating
                // would otherwise stay true and the goal would be completed again on the next
                // frame. The bar is then set to its exact full width.
                animateTimer = animateTimerCurrentMax;
                const engine::RectTransform* full = i < progressBarMaxWidths.size() ? progressBarMaxWidths[i].Get() : nullptr;
                if (bar && full) bar->SetSizeDelta({full->sizeDelta().x, bar->sizeDelta().y});
            }
        }
    }
    // The loop above does not run without bars, so the end is detected here; a goal would
    // otherwise not complete in a scene that has none.
    if (progressBars.empty() && (animateTimer >= animateTimerCurrentMax || animateTimer >= animateTimerMax)) {
        finished = true;
        if (reached) animateTimer = animateTimerCurrentMax;
    }
    if (!finished) return;
    Audio()->StopGlobalSound("WeeklyGoalTicking");
    if (reached) CompleteWeeklyGoal(true);
    else Audio()->PlayGlobalSound("WeeklyGoalTickFinish");
}

void GoalManager::TickUp(engine::RectTransform* bar, std::size_t index) {
    lastTickValue = animateTimer;
    const engine::RectTransform* full = index < progressBarMaxWidths.size() ? progressBarMaxWidths[index].Get() : nullptr;
    // The width is the timer's share of a full bar: 2.8 of 7 gives 0.4 of the full width.
    if (bar && full) bar->SetSizeDelta({full->sizeDelta().x * animateTimer / animateTimerMax, bar->sizeDelta().y});
}

void GoalManager::CompleteWeeklyGoal(bool animate) {
    if (!currentWeeklyGoal) return;
    Show(seasonGoalTick.Get(), true);
    PaintBars();
    ShowAll(seasonGoalTimes, false);
    ShowAll(seasonGoalTimeIcons, false);
    if (animate) {
        Show(seasonGoalTickAnimate.Get(), true);
        Audio()->PlayGlobalSound("WeeklyGoalComplete");
    }
    // The flag guards the visitor's day: when a met goal is loaded, its animation ends here again,
    // and the day must not move a second time. It is therefore set after this block.
    if (!currentWeeklyGoal->complete) {
        auto* week = ManagerUtility::GetManager<WeekManager>();
        const std::int32_t today = CurrentTurn();
        const bool visitorsDayStays =
            devevoDayIndex == week->GetDayIndex(today) && currentWeeklyGoal->turnLimit - today < 3;
        // The visitor comes on the next day instead, unless today is already the visitor's weekday
        // and fewer than 3 days are left. With a due day of 14, turn 12 leaves 2 and passes that
        // second test; turn 11 leaves 3 and does not.
        if (!visitorsDayStays) devevoDayIndex = week->SetDevevoVisitTurn(today + 1);
    }
    currentWeeklyGoal->complete = true;
}

void GoalManager::SetDecorationUIForCollection(const std::shared_ptr<Types::Decoration>& decoration) {
    if (BoosterUIElementHandler* booster = boosterImage.Get()) booster->gameObject()->SetActive(false);
    if (engine::Image* image = decorationImage.Get()) {
        image->gameObject()->SetActive(true);
        if (DecorationManager* decorations = decorationManager.Get()) decorations->SetImageForDecoration(decoration, image, true);
    }
    if (MwButtons::ClaimDecorationButton* claim = claimDecorationButton.Get()) claim->SetDecoration(decoration);
    if (engine::Text* title = decorationTitle.Get())
        title->SetText(decoration ? LocalisationUtility::GetLocalisation(decoration->name) : "");
    // Counts on each call, so showing the same decoration twice adds two to the day's summary. The
    // booster screen adds nothing.
    DaySummary::Current().AddDecorationGained();
}

void GoalManager::SetBoosterUIForCollection(const std::shared_ptr<Types::Booster>& booster) {
    if (BoosterUIElementHandler* image = boosterImage.Get()) {
        image->gameObject()->SetActive(true);
        image->SetBooster(booster);
    }
    if (engine::Image* image = decorationImage.Get()) image->gameObject()->SetActive(false);
    if (MwButtons::ClaimDecorationButton* claim = claimDecorationButton.Get()) claim->SetBooster(booster);
    if (engine::Text* title = decorationTitle.Get()) title->SetText(booster ? booster->GetLocalisedName() : "");
}

std::shared_ptr<GoalManager::WeeklyGoalDto> GoalManager::GetWeeklyGoalDto() const {
    if (!currentWeeklyGoal) return nullptr;
    const WeeklyGoal& goal = *currentWeeklyGoal;
    auto dto = std::make_shared<WeeklyGoalDto>();
    dto->type = goal.type;
    dto->goalAmount = goal.goalAmount;
    dto->goalProgress = goal.goalProgress;
    dto->turnLimit = goal.turnLimit;
    dto->description = goal.description;
    dto->decorationName = goal.decorationReward ? LocalisationUtility::GetLocalisation(goal.decorationReward->name) : "";
    // -1 marks a goal without a decoration; LoadWeeklyGoal looks up only ids from 0 upwards.
    dto->decorationId = goal.decorationReward ? goal.decorationReward->Id() : -1;
    dto->complete = goal.complete;
    dto->boosterReward = goal.boosterReward;
    dto->currentStreak = goal.currentStreak;
    return dto;
}

void GoalManager::LoadWeeklyGoal(const std::shared_ptr<WeeklyGoalDto>& saved) {
    if (!saved) return;
    auto goal = std::make_shared<WeeklyGoal>();
    goal->type = saved->type;
    goal->turnLimit = saved->turnLimit;
    goal->goalAmount = saved->goalAmount;
    goal->goalProgress = saved->goalProgress;
    goal->complete = saved->complete;
    goal->currentStreak = saved->currentStreak;
    // Built anew from type and amount; the saved description is not used, so the text does not
    // depend on the language at the time of saving.
    goal->description = WeeklyGoalCreator::GetGoalDescription(saved->type, saved->goalAmount);
    // Only the id is saved, so the decoration is searched for in the manager's list. If the
    // manager is not set or the id is not found, the goal has no decoration reward.
    if (saved->decorationId >= 0)
        if (const DecorationManager* decorations = decorationManager.Get())
            for (const auto& d : decorations->decorations)
                if (d && d->Id() == saved->decorationId) {
                    goal->decorationReward = d;
                    break;
                }
    goal->boosterReward = saved->boosterReward;
    // Has to come before the drawing, since it empties the bars and resets the timers.
    // RenderGoalProgress then brings back the saved progress, and completes a goal that was met
    // but not yet marked.
    SetWeeklyGoal(goal);
    RenderGoalProgress(false);
}

void GoalManager::FudgeWeeklyGoalTurnForTimeSkip() {
    if (currentWeeklyGoal) {
        // Days left are the due day minus the turn, so one more day on the limit makes up for the
        // one skipped.
        ++currentWeeklyGoal->turnLimit;
        UpdateGoalTime(CurrentTurn());
    }
    devevoDayIndex = devevoDayIndex % 7;
}
