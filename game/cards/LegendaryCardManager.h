#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/types/CardTypes.h"

// The legendary cards. The slot's state lives here already; the claim screen and the wall frames
// are built with the legendary cards.
class LegendaryCardManager : public engine::Component {
public:
    // The six legendaries in their fixed order.
    std::vector<std::shared_ptr<Types::LegendaryCard>> legendaryCards;
    // Legendaries with which the island card game was won.
    std::vector<Types::LegendaryCardUnlock> legendariesUsedToCompleteCgi;
    // Trades the player has accepted in dialogue.
    std::int32_t tradesCompleted = 0;

    // Shows every unlocked legendary in its wall frame.
    void UpdateLegendariesInShop();
};
