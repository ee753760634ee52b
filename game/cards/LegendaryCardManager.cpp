#include "game/cards/LegendaryCardManager.h"

#include "engine/core/NotBuiltYet.h"

void LegendaryCardManager::UpdateLegendariesInShop() { NOT_BUILT_YET("LegendaryCardManager::UpdateLegendariesInShop"); }

void LegendaryCardManager::CheckForNewlyUnlockedLegendaries() {
    NOT_BUILT_YET("LegendaryCardManager::CheckForNewlyUnlockedLegendaries");
}
