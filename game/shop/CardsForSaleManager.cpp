#include "game/shop/CardsForSaleManager.h"

#include "engine/core/NotBuiltYet.h"

void CardsForSaleManager::CardRemovedFromInventory(const std::shared_ptr<Types::PhysicalCard>&) {
    NOT_BUILT_YET("CardsForSaleManager::CardRemovedFromInventory");
}

bool CardsForSaleManager::CardInListings(const std::shared_ptr<Types::PhysicalCard>&) const {
    NOT_BUILT_YET("CardsForSaleManager::CardInListings");
    return false;
}

void CardsForSaleManager::UpdateCardStandSelectables(bool) {
    NOT_BUILT_YET("CardsForSaleManager::UpdateCardStandSelectables");
}

void CardsForSaleManager::StartNewTurn() { NOT_BUILT_YET("CardsForSaleManager::StartNewTurn"); }

void CardsForSaleManager::ToggleDragTextOnStands(bool) { NOT_BUILT_YET("CardsForSaleManager::ToggleDragTextOnStands"); }
