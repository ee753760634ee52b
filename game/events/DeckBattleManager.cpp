/*
 * Sums a deck's cards into totals, then settles a battle from two such sets of totals.
 * GetDeckValue gathers power, colours and abilities and picks the leading ability.
 * ResolveCardBattle first takes off the colour penalties and only then adds the countering bonus,
 * so the bonus is worked out from the reduced powers. Reversing those steps would change results.
 */
#include "game/events/DeckBattleManager.h"

#include <cstdlib>

#include "game/core/EnumHelper.h"
#include "game/core/ObjectUtilities.h"
#include "game/events/DeckStats.h"

namespace {
constexpr const char* kNoAbility = "None";

// Whichever majority-ability rule runs: the first key wins outright, the second breaks ties.
void PickMajority(Types::DeckValue& deck, const Types::AbilityTally& first, const Types::AbilityTally& second) {
    // Ability X with power 10 and count 2 loses to Y with power 10 and count 3 on the tie-break.
    // If both values are equal, the ability met first stays. An empty tally leaves the leader
    // null.
    std::shared_ptr<Types::CardAbility> leader;
    std::int32_t bestFirst = 0, bestSecond = 0;
    for (const auto& [ability, value] : first) {
        // Both tallies must hold the same abilities, since at throws on a missing key.
        // IterateCardAbility keeps this true by adding to both together.
        const std::int32_t tieBreak = second.at(ability);
        if (value > bestFirst) {
            leader = ability;
            bestFirst = value;
            bestSecond = tieBreak;
        } else if (value == bestFirst && tieBreak > bestSecond) {
            leader = ability;
            bestSecond = tieBreak;
        }
    }
    deck.majorityAbility = leader;
}

std::int32_t PowerTotalOfMajority(const Types::DeckValue& deck) {
    // A deck without a leader has a null key, which IterateCardAbility never stores, so the result
    // is 0.
    auto it = deck.abilityPowerTotals.find(deck.majorityAbility);
    return it == deck.abilityPowerTotals.end() ? 0 : it->second;
}
}  // namespace

bool DeckBattleManager::HasAbility(const Types::Card& card) { return card.ability && card.ability->name != kNoAbility; }

Types::DeckValue DeckBattleManager::GetDeckValue(const std::vector<std::shared_ptr<Types::Card>>& cards) {
    Types::DeckValue deck;
    for (const auto& card : cards) {
        // Every entry must be non-null. Copies of a card are separate entries, so three copies add
        // its power three times.
        deck.power += card->power;
        deck.cardCount += 1;
        deck.cards.push_back(card);
        IterateCardAbility(deck, *card);
        IterateCardColour(deck, *card);
    }
    // Must follow the loop, because the choice needs the finished totals.
    DetermineMajorityAbilityByPower(deck);
    return deck;
}

void DeckBattleManager::IterateCardAbility(Types::DeckValue& deck, const Types::Card& card) {
    if (!HasAbility(card)) return;
    deck.abilityCounts[card.ability] += 1;
    deck.abilityPowerTotals[card.ability] += card.power;
}

void DeckBattleManager::IterateCardColour(Types::DeckValue& deck, const Types::Card& card) { deck.colourCounts[card.colour] += 1; }

void DeckBattleManager::DetermineMajorityAbilityByPower(Types::DeckValue& deck) {
    PickMajority(deck, deck.abilityPowerTotals, deck.abilityCounts);
}

void DeckBattleManager::DetermineMajorityAbilityByCardCount(Types::DeckValue& deck) {
    PickMajority(deck, deck.abilityCounts, deck.abilityPowerTotals);
}

Types::DeckBattleOutcome DeckBattleManager::ResolveCardBattle(const Types::DeckValue& first, const Types::DeckValue& second) {
    auto a = ObjectUtilities::Copy(std::make_shared<Types::DeckValue>(first));
    auto b = ObjectUtilities::Copy(std::make_shared<Types::DeckValue>(second));
    SubtractColourPenalties(*a);
    SubtractColourPenalties(*b);
    std::int32_t powerA = 0, powerB = 0;
    ApplyAbilityCounteringEffects(*a, *b, powerA, powerB);
    Types::DeckBattleOutcome outcome;
    // Index 0 is the first deck and 1 the second. Equal powers give 1 with a margin of 0.
    outcome.winningDeck = powerB >= powerA ? 1 : 0;
    outcome.winningMargin = std::abs(powerA - powerB);
    return outcome;
}

std::int32_t DeckBattleManager::SubtractColourPenalties(Types::DeckValue& deck) {
    // An even share of the deck for each colour, rounded down by integer division. A colour
    // exactly at the allowance costs nothing.
    const std::int32_t allowance =
        DeckStats::nUniqueCardsInDeck * DeckStats::maxCopiesOfEachCard / EnumCount<Types::CardColour>::value;
    // Each penalty is taken from this starting power, so the order of the colours does not matter.
    // At 0.04, power 130 with excesses of 1 and 2 loses 5 (from 5.2) and 10 (from 10.4), leaving
    // 115, and the method returns 3.
    const std::int32_t powerBefore = deck.power;
    std::int32_t totalExcess = 0;
    for (const auto& [colour, count] : deck.colourCounts) {
        if (count <= allowance) continue;
        const std::int32_t excess = count - allowance;
        // Single precision in this order: 0.04 x 5 x 120 gives 23.999998, so 23.
        const float penalty = (colourPenalty * static_cast<float>(excess)) * static_cast<float>(powerBefore);
        deck.power -= static_cast<std::int32_t>(penalty);
        totalExcess += excess;
    }
    return totalExcess;
}

void DeckBattleManager::ApplyAbilityCounteringEffects(const Types::DeckValue& first, const Types::DeckValue& second,
                                                      std::int32_t& firstPower, std::int32_t& secondPower) {
    firstPower = first.power;
    secondPower = second.power;
    // A deck without a leading ability neither counters nor is countered.
    if (!first.majorityAbility || !second.majorityAbility) return;
    // Both relations are read from the first deck's ability, and at most one side gains a bonus.
    if (first.majorityAbility->counterableId == second.majorityAbility->id)
        firstPower += ReturnCounterBonus(first, second);
    else if (first.majorityAbility->counteredById == second.majorityAbility->id)
        secondPower += ReturnCounterBonus(second, first);
}

std::int32_t DeckBattleManager::ReturnCounterBonus(const Types::DeckValue& countering, const Types::DeckValue& countered) {
    // The shares divide by the powers: a deck of no power earns or gives no bonus.
    if (countering.power == 0 || countered.power == 0) return 0;
    const float ownShare =
        static_cast<float>(PowerTotalOfMajority(countering)) / static_cast<float>(countering.power);
    const float otherShare = static_cast<float>(PowerTotalOfMajority(countered)) / static_cast<float>(countered.power);
    // With a leading share of 60 in 120 for the countering deck, 30 in 120 for the other and a
    // factor of 0.2, this is (0.5 + 0.25) x 120 x 0.2, a bonus of 18. Fractions are dropped.
    const float bonus = ((ownShare + otherShare) * static_cast<float>(countering.power)) * counteringFactor;
    return static_cast<std::int32_t>(bonus);
}
