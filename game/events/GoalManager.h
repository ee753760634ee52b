#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Decimal.h"
#include "game/core/EnumHelper.h"

namespace Types {
class Booster;
}

// Goals and the weekly goal. The manager itself is built with the store events; the save slot
// already stores its weekly goal in this form.
class GoalManager : public engine::Component {
public:
    enum class GoalType : std::int32_t {
        Reputation = 0,
        Balance = 1,
        CollectCards = 2,
        SellCardForX = 3,
        SpendMoneyOnDecorations = 4,
        BuyBoosters = 5,
    };

    // The weekly goal as the save slot keeps it.
    class WeeklyGoalDto {
    public:
        GoalType type = GoalType::Reputation;
        engine::Decimal goalAmount;
        engine::Decimal goalProgress;
        std::int32_t turnLimit = 0;
        std::string title;
        std::string description;
        std::string decorationName;
        std::int32_t decorationId = 0;  // -1: no decoration reward
        bool complete = false;
        std::shared_ptr<Types::Booster> boosterReward;
        std::int32_t currentStreak = 0;
    };

    // Weekday index of the weekly visitor.
    std::int32_t devevoDayIndex = 0;

    void ProgressTowardsGoal(const engine::Decimal& amount, GoalType type);
    // The weekly goal as the save slot keeps it (none without a goal), and back.
    std::shared_ptr<WeeklyGoalDto> GetWeeklyGoalDto() const;
    void LoadWeeklyGoal(const std::shared_ptr<WeeklyGoalDto>& saved);
    void ToggleWeeklyGoalUi(bool toggle);
    void StartTurn(std::int32_t currentTurn);
    void FudgeWeeklyGoalTurnForTimeSkip();
};

GAME_ENUM_COUNT(GoalManager::GoalType, 6);
