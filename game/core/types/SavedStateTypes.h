#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Decimal.h"
#include "game/core/EnumHelper.h"

namespace Types {
class Booster;
}

// Records and enumerations that the save slot and the scene hand-over store for the subsystems
// built on this folder. Each owner names them under its own class (`GoalManager::WeeklyGoalDto`,
// `TaxManager::TaxPeriod`, `CardGameIsland::IslandNodeCollider::IslandNodeType`, ...), which is
// also how the save file names them.
namespace SavedRecords {

// Store events.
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

// The shop floor.
class TurnRank {
public:
    std::int32_t turnNumber = 0;
    float score = 0.0f;
};

class TaxPeriod {
public:
    engine::Decimal amount;
    std::int32_t turnDue = 0;
};

// The cutscene scene.
enum class Cutscene : std::int32_t {
    IntroWarlockCompany = 0,
    ClearanceNight = 1,
    ZivuruvPhantomMaskMeeting = 2,
    ZivuruvCeoMeeting = 3,
    BeachScene = 4,
    EndCredits = 5,
};

enum class BeachSceneType : std::int32_t { SoldCards = 0, GainLegendary = 1, GainRep = 2 };

// The island run.
enum class IslandNodeType : std::int32_t {
    Battle = 0,
    Shop = 1,
    Mystery = 2,
    FinalBattle = 3,
    BattleBrain = 4,
    BattleBraun = 5,
    BattleBeauty = 6,
    Campfire = 7,
    FreeCard = 8,
    StartingNode = 9,
    BattleNoModifier = 10,
};

}  // namespace SavedRecords

GAME_ENUM_COUNT(SavedRecords::GoalType, 6);
GAME_ENUM_COUNT(SavedRecords::IslandNodeType, 11);
