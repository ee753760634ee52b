#pragma once
#include "game/core/AchievementUtility.h"

// The table of the game's achievements and their report to the store's games service; it is
// what `AchievementUtility` reports to in the game. Built with the publisher services.
class AchievementTable : public AchievementUtility::Reporter {
public:
    // The one process-wide table.
    static AchievementTable& Instance();

    void Initialize() override;
    void CompleteAchievement(AchievementUtility::AchievementCondition condition) override;
};
