#include "game/shop/TrashManager.h"

#include "engine/math/Random.h"
#include "game/core/ManagerUtility.h"
#include "game/room/AudioManager.h"
#include "game/shop/TrashCollider.h"

void TrashManager::Start() {
    trashCollidersClicksLeft.clear();
    audioManager = ManagerUtility::GetManager<AudioManager>();
    for (const auto& t : trashColliders) {
        TrashCollider* trash = t.Get();
        if (!trash) continue;
        trashCollidersClicksLeft[trash] = 0;
        trash->AssignManager(this);
    }
}

std::int32_t TrashManager::ClicksToClean() const { return engine::Random::Range(minClicksToClean, maxClicksToClean); }

void TrashManager::SetClicksLeft(const TrashCollider* trash, std::int32_t clicks) { trashCollidersClicksLeft[trash] = clicks; }

void TrashManager::TrashClicked(TrashCollider* trash) {
    if (!trash) return;
    std::int32_t& left = trashCollidersClicksLeft[trash];
    left -= 1;
    AudioManager* audio = audioManager.Get();
    if (left != 0 && !firstClicksToClean) {
        if (audio) audio->PlayGlobalSound("BrushShort");
        trash->HandleClickNotDestroyed();
        return;
    }
    left = 0;
    firstClicksToClean = false;
    if (audio) audio->PlayGlobalSound("BrushFinish");
    trash->HandleClickDestroyed();
}
