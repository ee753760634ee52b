#include "game/market/MagazineManager.h"

#include "engine/core/NotBuiltYet.h"

void MagazineManager::ToggleMagazineButton(bool toggle) {
    (void)toggle;
    NOT_BUILT_YET("MagazineManager::ToggleMagazineButton");
}

void MagazineManager::SetMagazineUnlocked(bool value) {
    magazineUnlocked = value;
    NOT_BUILT_YET("MagazineManager::SetMagazineUnlocked");
}

void MagazineManager::SetShowMagazineStack(bool value) {
    showMagazineStack = value;
    NOT_BUILT_YET("MagazineManager::SetShowMagazineStack");
}

void MagazineManager::StartNewTurn(std::int32_t) { NOT_BUILT_YET("MagazineManager::StartNewTurn"); }
