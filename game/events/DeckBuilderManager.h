#pragma once
#include <memory>
#include <vector>

#include "game/core/types/CardTypes.h"

// Builds a random deck by the deck rules from a pool of cards.
class DeckBuilderManager {
public:
    // Five Commons, two Uncommons and one Rare drawn from the pool (kept in pool order per
    // rarity), each added three times, then evaluated. The pool is not changed. A pool with too
    // few cards of a rarity is refused with std::invalid_argument.
    static Types::DeckValue CreateDeckFromCards(const std::vector<std::shared_ptr<Types::Card>>& pool);
};
