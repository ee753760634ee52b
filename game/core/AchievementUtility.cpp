#include "game/core/AchievementUtility.h"

namespace {
AchievementUtility::Reporter* installedReporter = nullptr;
}

void AchievementUtility::CompleteAchievement(AchievementCondition condition) {
    if (installedReporter) installedReporter->CompleteAchievement(condition);
}

void AchievementUtility::DebugUnlockNextAchievement() {
    if (installedReporter) installedReporter->DebugUnlockNextAchievement();
}

void AchievementUtility::Initialize() {
    if (installedReporter) installedReporter->Initialize();
}

void AchievementUtility::SetReporter(Reporter* reporter) { installedReporter = reporter; }

AchievementUtility::Reporter* AchievementUtility::GetReporter() { return installedReporter; }
