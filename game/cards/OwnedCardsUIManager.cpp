#include "game/cards/OwnedCardsUIManager.h"

#include "engine/core/NotBuiltYet.h"

void OwnedCardsUIManager::ToggleOwnedCards(bool, bool, bool, bool, bool, bool) {
    NOT_BUILT_YET("OwnedCardsUIManager::ToggleOwnedCards");
}
void OwnedCardsUIManager::RenderCards(const std::vector<std::shared_ptr<Types::PhysicalCard>>&, bool) {
    NOT_BUILT_YET("OwnedCardsUIManager::RenderCards");
}
void OwnedCardsUIManager::SetCollectionUnlocked(bool value) {
    collectionUnlocked = value;
    NOT_BUILT_YET("OwnedCardsUIManager::SetCollectionUnlocked");
}
void OwnedCardsUIManager::FocussedCard(const std::shared_ptr<Types::PhysicalCard>& card, bool isLoadingGame) {
    seenCards.push_back(card);
    if (!isLoadingGame) NOT_BUILT_YET("OwnedCardsUIManager::FocussedCard");
}
