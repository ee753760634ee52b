#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/types/CardTypes.h"

// Decides a battle of two decks at once from their totals: each deck loses power for colours
// over the allowance, the deck whose leading ability beats the other's gains a bonus, and the
// higher adjusted power wins (a tie goes to the second deck). Deterministic and stateless.
class DeckBattleManager {
public:
    static inline float colourPenalty = 0.04f;
    static inline float counteringFactor = 0.2f;

    static float CounteringFactor() { return counteringFactor; }
    static void SetCounteringFactor(float value) { counteringFactor = value; }

    static Types::DeckValue GetDeckValue(const std::vector<std::shared_ptr<Types::Card>>& cards);
    static void IterateCardAbility(Types::DeckValue& deck, const Types::Card& card);
    static void IterateCardColour(Types::DeckValue& deck, const Types::Card& card);
    static void DetermineMajorityAbilityByPower(Types::DeckValue& deck);
    static void DetermineMajorityAbilityByCardCount(Types::DeckValue& deck);

    // The decks given keep their values; the battle works on copies.
    static Types::DeckBattleOutcome ResolveCardBattle(const Types::DeckValue& first, const Types::DeckValue& second);
    // Lowers the deck's power by its colour penalty; returns the summed excess over the allowance.
    static std::int32_t SubtractColourPenalties(Types::DeckValue& deck);
    static void ApplyAbilityCounteringEffects(const Types::DeckValue& first, const Types::DeckValue& second,
                                              std::int32_t& firstPower, std::int32_t& secondPower);
    static std::int32_t ReturnCounterBonus(const Types::DeckValue& countering, const Types::DeckValue& countered);

    // Whether a card's ability counts for the battle (an ability named "None" does not).
    static bool HasAbility(const Types::Card& card);
};
