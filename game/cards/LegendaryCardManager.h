#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/types/CardTypes.h"

// The legendary cards and their unlocks; built with the collection.
class LegendaryCardManager : public engine::Component {
public:
    // The six legendaries in their fixed order.
    std::vector<std::shared_ptr<Types::LegendaryCard>> legendaryCards;
    // Legendaries with which the island card game was won.
    std::vector<Types::LegendaryCardUnlock> legendariesUsedToCompleteCgi;
    // Trades the player has accepted in dialogue.
    std::int32_t tradesCompleted = 0;

    // The daily check of unlock conditions, run when the day's events are made.
    void CheckForNewlyUnlockedLegendaries();
    // Shows every unlocked legendary in its wall frame.
    void UpdateLegendariesInShop();
};
