#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Decimal.h"
#include "game/core/types/SavedStateTypes.h"

// Goals and the weekly goal. The manager itself is built with the store events; the save slot
// already stores its weekly goal in this form.
class GoalManager : public engine::Component {
public:
    using GoalType = SavedRecords::GoalType;

    // The weekly goal as the save slot keeps it.
    using WeeklyGoalDto = SavedRecords::WeeklyGoalDto;

    // The running weekly goal.
    class WeeklyGoal {
    public:
        std::string description;
    };

    // Weekday index of the weekly visitor.
    std::int32_t devevoDayIndex = 0;
    // The current weekly goal; none while there is none.
    std::shared_ptr<WeeklyGoal> currentWeeklyGoal;

    void ProgressTowardsGoal(const engine::Decimal& amount, GoalType type);
    // The weekly goal as the save slot keeps it (none without a goal), and back.
    std::shared_ptr<WeeklyGoalDto> GetWeeklyGoalDto() const;
    void LoadWeeklyGoal(const std::shared_ptr<WeeklyGoalDto>& saved);
    void ToggleWeeklyGoalUi(bool toggle);
    // A weekly goal is running and has been met.
    bool CurrentWeeklyGoalComplete() const;
    void StartTurn(std::int32_t currentTurn);
    void FudgeWeeklyGoalTurnForTimeSkip();
};
