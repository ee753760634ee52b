#include "game/events/GoalManager.h"

#include "engine/core/NotBuiltYet.h"

void GoalManager::ProgressTowardsGoal(const engine::Decimal&, GoalType) { NOT_BUILT_YET("GoalManager::ProgressTowardsGoal"); }
void GoalManager::ToggleWeeklyGoalUi(bool) { NOT_BUILT_YET("GoalManager::ToggleWeeklyGoalUi"); }

bool GoalManager::CurrentWeeklyGoalComplete() const {
    NOT_BUILT_YET("GoalManager::currentWeeklyGoal (complete)");
    return false;
}

std::shared_ptr<GoalManager::WeeklyGoalDto> GoalManager::GetWeeklyGoalDto() const {
    NOT_BUILT_YET("GoalManager::GetWeeklyGoalDto");
    return nullptr;
}

void GoalManager::LoadWeeklyGoal(const std::shared_ptr<WeeklyGoalDto>&) { NOT_BUILT_YET("GoalManager::LoadWeeklyGoal"); }

void GoalManager::StartTurn(std::int32_t) { NOT_BUILT_YET("GoalManager::StartTurn"); }

void GoalManager::FudgeWeeklyGoalTurnForTimeSkip() { NOT_BUILT_YET("GoalManager::FudgeWeeklyGoalTurnForTimeSkip"); }
