#include "publisher/GooglePlayManager.h"

#include "qblib/Platforms/Achievements/QBPlatformAchievements.h"

void GooglePlayManager::Start() { QBPlatformAchievements::Instance(); }

void GooglePlayManager::UnlockAchievement(const AchievementTable::Achievement& achievement) {
    auto* service = QBPlatformAchievements::Instance();
    if (!service) return;
    service->UnlockAchievement<int>(0, AchievementData(achievement.googlePlayId, 0, 0, 0), nullptr);
}
