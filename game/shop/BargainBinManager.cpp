#include "game/shop/BargainBinManager.h"

#include "engine/core/NotBuiltYet.h"

void BargainBinManager::SetBargainBinUnlocked(bool value) {
    bargainBinUnlocked = value;
    NOT_BUILT_YET("BargainBinManager::SetBargainBinUnlocked");
}

void BargainBinManager::ToggleCanBeFocussed(bool) { NOT_BUILT_YET("BargainBinManager::ToggleCanBeFocussed"); }

void BargainBinManager::ToggleDownSelectableForStands(bool) { NOT_BUILT_YET("BargainBinManager::ToggleDownSelectableForStands"); }
