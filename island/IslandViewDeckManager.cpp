/*
 * Shows the run deck for viewing or for removing one card. The two View methods choose the mode
 * and fill shownCards; RemoveCardFromDeck works only in removal mode and then sends the player
 * back to the map.
 */
#include "island/IslandViewDeckManager.h"

#include <algorithm>

#include "game/core/ManagerUtility.h"
#include "game/core/TimerUtility.h"
#include "island/IslandInventoryManager.h"
#include "island/IslandManager.h"
#include "island/IslandMapManager.h"

namespace CardGameIsland {

// Sorts its own copy, so the caller's deck keeps its order. Power 7 with id 3 comes before power 7
// with id 9, and both before power 5; identical cards keep their relative order.
CardList IslandViewDeckManager::DeckOrder(CardList deck) {
    std::stable_sort(deck.begin(), deck.end(), [](const CardRef& a, const CardRef& b) {
        if (a->card->power != b->card->power) return a->card->power > b->card->power;
        return a->card->id < b->card->id;
    });
    return deck;
}

void IslandViewDeckManager::ToggleState(bool on) {
    shown = on;
    if (!on) backButtonShown = false;
}

void IslandViewDeckManager::ViewPlayerDeck() {
    removalMode = false;
    shownCards = DeckOrder(ManagerUtility::GetManager<IslandInventoryManager>()->GetPlayerDeck());
    backButtonShown = true;
}

void IslandViewDeckManager::ViewRemoveCardFromDeck() {
    removalMode = true;
    removalDone = false;
    shownCards = DeckOrder(ManagerUtility::GetManager<IslandInventoryManager>()->GetPlayerDeck());
    backButtonShown = false;  // a card must be chosen
}

bool IslandViewDeckManager::RemoveCardFromDeck(const CardRef& card) {
    if (!removalMode || removalDone) return false;
    auto* inventory = ManagerUtility::GetManager<IslandInventoryManager>();
    // A card the inventory refuses leaves the mode on, so another can be chosen.
    if (!inventory->RemoveCardFromDeck(card)) return false;
    removalDone = true;
    removalMode = false;
    shownCards = DeckOrder(inventory->GetPlayerDeck());
    // The delay leaves the reduced deck on screen for a moment. The map must wait for a node
    // before it is shown again.
    TimerUtility::AddTimer(1.3f, [] {
        // Saved with the run's next save.
        ManagerUtility::GetManager<IslandMapManager>()->currentState = IslandMapManager::MapState::WaitingForNodeSelection;
        ManagerUtility::GetManager<IslandManager>()->ReturnToMap();
    });
    return true;
}

}  // namespace CardGameIsland
