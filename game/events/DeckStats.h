#pragma once
#include <cstdint>

// The deck rules: a deck holds 5 Common, 2 Uncommon and 1 Rare distinct cards, three copies
// each, 24 entries in all.
class DeckStats {
public:
    static inline std::int32_t nUniqueCardsInDeck = 8;
    static inline std::int32_t nRaresInDeck = 1;
    static inline std::int32_t nUncommonsInDeck = 2;
    static inline std::int32_t nCommonsInDeck = 5;
    static inline std::int32_t minPower = 0;
    static inline std::int32_t maxPower = 10;
    static inline std::int32_t maxCopiesOfEachCard = 3;
};
