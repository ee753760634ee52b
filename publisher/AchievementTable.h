#pragma once
#include <string>
#include <vector>

#include "game/core/AchievementUtility.h"

// The game's nineteen achievements and their report to the store's games service (through the
// studio library's achievements service); it is what `AchievementUtility` reports to in the game.
class AchievementTable : public AchievementUtility::Reporter {
public:
    struct Achievement {
        std::string apiName;
        std::string googlePlayId;
        std::string name;
        std::string description;
        bool achieved = false;
        AchievementUtility::AchievementCondition condition{};
        std::string localisedName, localisedDescription;

        void Localise();
    };

    // The one process-wide table.
    static AchievementTable& Instance();

    // Once per process: the names and descriptions in the language of the first call.
    void Initialize() override;
    // Marks the first achievement of the condition achieved and reports it, once per run: a
    // condition already achieved in this run is not reported again.
    void CompleteAchievement(AchievementUtility::AchievementCondition condition) override;
    // Completes the first achievement not achieved yet (debug keys); nothing when all are.
    void DebugUnlockNextAchievement() override;
    void ResetUserStats() {}

    const std::vector<Achievement>& achievements() const { return achievements_; }
    bool initialized() const { return initialized_; }
    // Back to a fresh run (tests).
    void ResetForTests();

private:
    AchievementTable();
    std::vector<Achievement> achievements_;
    bool initialized_ = false;
};
