#include "game/islandtrip/CgiLegendaryCardManager.h"

#include "engine/core/NotBuiltYet.h"

void CgiLegendaryCardManager::SetupCardsForSelection() {
    NOT_BUILT_YET("CgiLegendaryCardManager::SetupCardsForSelection");
}

void CgiLegendaryCardManager::SelectLegendaryCardForCgi(const std::shared_ptr<Types::LegendaryCard>&) {
    NOT_BUILT_YET("CgiLegendaryCardManager::SelectLegendaryCardForCgi");
}
