/*
 * Queues achievement ids until the achievements service is ready, then sends them from
 * UnlockAchievement or the next Update.
 */
#include "publisher/GooglePlayManager.h"

#include "engine/core/GameObject.h"
#include "qblib/Platforms/Achievements/QBPlatformAchievements.h"

namespace {
// One list serves the static methods and every instance, and is created on first use.
std::vector<std::string>& Pending() {
    static std::vector<std::string> ids;
    return ids;
}

bool Ready() {
    auto* service = QBPlatformAchievements::Instance();
    return service && service->IsReady();
}
}  // namespace

void GooglePlayManager::Awake() { engine::GameObject::DontDestroyOnLoad(gameObject()); }

void GooglePlayManager::Start() { QBPlatformAchievements::Instance(); }

void GooglePlayManager::Update() {
    if (!Pending().empty() && Ready()) SendPending();
}

// Call only after Ready() has returned true, as the service pointer is used unchecked. The list is
// emptied before the loop, so an unlock reported during sending joins a fresh list.
void GooglePlayManager::SendPending() {
    auto* service = QBPlatformAchievements::Instance();
    for (const auto& id : std::exchange(Pending(), {})) service->UnlockAchievement<int>(0, AchievementData(id, 0, 0, 0), nullptr);
}

void GooglePlayManager::UnlockAchievement(const AchievementTable::Achievement& achievement) {
    // Queued even when ready, so ids already waiting go first.
    Pending().push_back(achievement.googlePlayId);
    if (Ready()) SendPending();
}

std::size_t GooglePlayManager::pendingCount() { return Pending().size(); }

void GooglePlayManager::ResetForTests() { Pending().clear(); }
