#pragma once
#include <algorithm>
#include <vector>

#include "game/core/AchievementUtility.h"

namespace testsupport {

// Notes every achievement the game reports, in order; install it with
// AchievementUtility::SetReporter (after the scenes install their own) and remove it after.
class RecordingAchievements : public AchievementUtility::Reporter {
public:
    using Condition = AchievementUtility::AchievementCondition;

    std::vector<Condition> completed;
    void Initialize() override {}
    void CompleteAchievement(Condition condition) override { completed.push_back(condition); }
    long Count(Condition condition) const { return std::count(completed.begin(), completed.end(), condition); }
};

}  // namespace testsupport
