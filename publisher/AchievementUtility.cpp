#include "publisher/AchievementUtility.h"

#include "engine/core/NotBuiltYet.h"

void AchievementUtility::CompleteAchievement(AchievementCondition) { NOT_BUILT_YET("AchievementUtility::CompleteAchievement"); }

void AchievementUtility::Initialize() { NOT_BUILT_YET("AchievementUtility::Initialize"); }
