#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "island/CardPileUtility.h"

namespace CardGameIsland {

// The run deck on screen: to look at, or to choose the one card the campfire lets the player
// throw away.
class IslandViewDeckManager : public engine::Component {
public:
    bool shown = false;
    bool backButtonShown = false;
    bool removalMode = false;
    // The cards shown, strongest first, equal power by catalogue id.
    CardList shownCards;
    // A card was removed on this visit: the deck can no longer change before the map returns.
    bool removalDone = false;

    static CardList DeckOrder(CardList deck);
    void ToggleState(bool on);
    void ViewPlayerDeck();
    void ViewRemoveCardFromDeck();
    // False when the screen is not choosing a card, or has chosen one already.
    bool RemoveCardFromDeck(const CardRef& card);
};

}  // namespace CardGameIsland
