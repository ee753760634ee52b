#pragma once
#include "engine/core/Component.h"
#include "publisher/AchievementTable.h"

// The store's games service as the game reaches it: the studio library's achievements service.
// Placed in a scene; when the scene starts it brings the service up (sign-in and loading of the
// player's achievements are the service's own work).
class GooglePlayManager : public engine::Component {
public:
    void Start() override;
    // Reports progress 100 for the achievement's store id; the result is not waited for.
    static void UnlockAchievement(const AchievementTable::Achievement& achievement);
};
