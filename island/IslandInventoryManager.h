#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "island/CardPileUtility.h"

namespace CardGameIsland {

// The island run's deck, island coins and warlock tokens. The card game reads the run deck and
// spends tokens; the economy around them (coins, prizes, the drawing of the run deck) is built
// with the island run.
class IslandInventoryManager : public engine::Component {
public:
    std::int32_t playerCoins = 0;
    std::int32_t warlockTokens = 0;
    CardList playerDeck;

    // The run deck; a run whose deck was never drawn draws it first.
    CardList& GetPlayerDeck();
    std::int32_t WarlockTokens() const { return warlockTokens; }
    // Stored at once; the inventory texts and the legendary button follow.
    void SetWarlockTokens(std::int32_t value);
    std::int32_t PlayerCoins() const { return playerCoins; }
    // Stored at once; the inventory texts follow.
    void SetPlayerCoins(std::int32_t value);
};

}  // namespace CardGameIsland
