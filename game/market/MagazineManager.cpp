#include "game/market/MagazineManager.h"

#include "engine/core/NotBuiltYet.h"

void MagazineManager::ToggleMagazineButton(bool toggle) {
    (void)toggle;
    NOT_BUILT_YET("MagazineManager::ToggleMagazineButton");
}

void MagazineManager::StartNewTurn(std::int32_t) { NOT_BUILT_YET("MagazineManager::StartNewTurn"); }
