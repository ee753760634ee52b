#include "publisher/AchievementTable.h"

#include "engine/core/NotBuiltYet.h"

AchievementTable& AchievementTable::Instance() {
    static AchievementTable table;
    return table;
}

void AchievementTable::Initialize() { NOT_BUILT_YET("AchievementUtility::Initialize"); }

void AchievementTable::CompleteAchievement(AchievementUtility::AchievementCondition) {
    NOT_BUILT_YET("AchievementUtility::CompleteAchievement");
}
