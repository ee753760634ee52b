#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "game/core/types/CardTypes.h"
#include "island/CardPileUtility.h"

namespace CardGameIsland {

// The island card game's teacher: it orders the player's starting deck so that the opening hand
// has usable colours (friendlier still in the first battle of the first visit). Its hints on the
// card table are built with the island's tutorial.
class CardGameTutorialManager : public engine::Component {
public:
    // Shuffles the deck, then swaps cards so that the first `handSize` lean towards the deck's
    // most common colour (on the first island battle, its two most common colours).
    CardList GetStartingDeckOrder(CardList deck, std::int32_t handSize) const;
    // Swaps cards between the hand and the rest of the deck until the hand holds
    // `goalColourCount` cards of the colour, or no swap can bring one more in.
    static void FudgeStartingHandColours(CardList& deck, Types::CardColour goalColour, CardList& startingHand,
                                         std::int32_t goalColourCount);
    // The current map node is the run's first battle and this is the player's first visit. A match
    // played outside an island run is never the first battle.
    bool IsFirstBattleOnIsland() const;
    void CheckForMessageUpdate();
};

}  // namespace CardGameIsland
