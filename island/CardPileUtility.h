#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "game/core/types/CardTypes.h"

namespace CardGameIsland {

using CardRef = std::shared_ptr<Types::PhysicalCard>;
using CardList = std::vector<CardRef>;

// The island card game tells card copies apart by serial number, never by object: a pile, an area
// or a battle holds "the same card" when it holds a copy with that serial number.
class CardPileUtility {
public:
    static bool SameCard(const CardRef& a, const CardRef& b) { return a && b && a->Equals(b); }

    static std::optional<std::size_t> IndexOf(const CardList& pile, const CardRef& card) {
        for (std::size_t i = 0; i < pile.size(); ++i)
            if (SameCard(pile[i], card)) return i;
        return std::nullopt;
    }

    static bool Contains(const CardList& pile, const CardRef& card) { return IndexOf(pile, card).has_value(); }

    // Removes the first copy equal to the card; false when the pile holds none.
    static bool Remove(CardList& pile, const CardRef& card) {
        const auto index = IndexOf(pile, card);
        if (!index) return false;
        pile.erase(pile.begin() + static_cast<std::ptrdiff_t>(*index));
        return true;
    }

    // The opening order's swap: the first card of `hand` that `give` picks goes to the end of
    // `rest`, and the first card of `rest` that `take` picks to the end of `hand`. False (and
    // nothing moved) when either is missing, since then no swap can change the hand.
    template <class Give, class Take>
    static bool Exchange(CardList& hand, Give give, CardList& rest, Take take) {
        const auto out = std::find_if(hand.begin(), hand.end(), give);
        const auto in = std::find_if(rest.begin(), rest.end(), take);
        if (out == hand.end() || in == rest.end()) return false;
        const CardRef given = *out;
        const CardRef taken = *in;
        hand.erase(out);
        hand.push_back(taken);
        rest.erase(in);
        rest.push_back(given);
        return true;
    }

    static bool HasColour(const CardList& pile, Types::CardColour colour) {
        return std::any_of(pile.begin(), pile.end(), [colour](const CardRef& c) { return c->card->colour == colour; });
    }
};

}  // namespace CardGameIsland
