/*
 * Gives access to the run's deck and stores its coins and tokens, passing a token change on to the
 * legendary button.
 */
#include "island/IslandInventoryManager.h"

#include "engine/core/NotBuiltYet.h"
#include "game/core/ManagerUtility.h"
#include "island/CardGameLegendaryAbilityiesManager.h"

namespace CardGameIsland {

CardList& IslandInventoryManager::GetPlayerDeck() {
    if (playerDeck.empty()) NOT_BUILT_YET("IslandInventoryManager::GeneratePlayerDeck");
    return playerDeck;
}

void IslandInventoryManager::SetWarlockTokens(std::int32_t value) {
    // Stored before the button is refreshed, so a refresh that reads the count sees the new one.
    warlockTokens = value;
    NOT_BUILT_YET("IslandInventoryManager token texts");
    if (auto* legendary = ManagerUtility::FindManager<CardGameLegendaryAbilityiesManager>())
        legendary->UpdateLegendaryButtonStatus();
}

void IslandInventoryManager::SetPlayerCoins(std::int32_t value) {
    playerCoins = value;
    NOT_BUILT_YET("IslandInventoryManager coin texts");
}

}  // namespace CardGameIsland
