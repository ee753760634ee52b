#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "publisher/AchievementTable.h"

// The store's games service as the game reaches it: the studio library's achievements service.
// Placed in the login scene and kept from then on; when it starts it brings the service up
// (sign-in and loading of the player's achievements are the service's own work). An unlock
// reported while the service is not up yet waits for it.
class GooglePlayManager : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    // Reports progress 100 for the achievement's store id; the result is not waited for.
    static void UnlockAchievement(const AchievementTable::Achievement& achievement);
    static std::size_t pendingCount();
    static void ResetForTests();

private:
    static void SendPending();
};
