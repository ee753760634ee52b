#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "game/core/RandomUtility.h"
#include "game/events/DeckBattleManager.h"
#include "game/events/DeckBuilderManager.h"

using Types::CardColour;
using Types::CardRarity;
using Types::DeckValue;

namespace {
using AbilityRef = std::shared_ptr<Types::CardAbility>;
using CardRef = std::shared_ptr<Types::Card>;

AbilityRef Ability(int id, const char* name, int counteredBy, int counters) {
    auto a = std::make_shared<Types::CardAbility>();
    a->id = id;
    a->name = name;
    a->counteredById = counteredBy;
    a->counterableId = counters;
    return a;
}

CardRef Card(int power, CardColour colour, AbilityRef ability, CardRarity rarity = CardRarity::Common) {
    static int nextId = 0;
    auto c = std::make_shared<Types::Card>();
    c->id = nextId++;
    c->power = power;
    c->colour = colour;
    c->ability = std::move(ability);
    c->rarity = rarity;
    return c;
}

// Abilities in a ring: Blade beats Shield, Shield beats Spark, Spark beats Blade.
struct Abilities {
    AbilityRef blade = Ability(0, "Blade", 2, 1);
    AbilityRef shield = Ability(1, "Shield", 0, 2);
    AbilityRef spark = Ability(2, "Spark", 1, 0);
    AbilityRef none = Ability(3, "None", 3, 3);
};

// A deck value as the battle sees it: its power, colour counts and the power total of its
// leading ability.
DeckValue Deck(int power, std::vector<int> colourCounts, AbilityRef majority = nullptr, int majorityTotal = 0) {
    DeckValue d;
    d.power = power;
    for (std::size_t i = 0; i < colourCounts.size(); ++i)
        if (colourCounts[i] > 0) d.colourCounts[static_cast<CardColour>(i)] = colourCounts[i];
    if (majority) {
        d.majorityAbility = majority;
        d.abilityPowerTotals[majority] = majorityTotal;
        d.abilityCounts[majority] = 3;
    }
    return d;
}
}  // namespace

TEST(DeckBattle, ColourPenaltyIsTakenPerColourFromThePowerBeforePenalties) {
    struct Case {
        std::vector<int> counts;
        int power;
        int powerAfter;
        int excess;
    };
    const Case cases[] = {
        {{4, 4, 4, 4, 8}, 120, 120 - 19, 4},  // 0.04 x 4 x 120 = 19.2
        {{4, 5, 5, 5, 5}, 100, 100 - 4 * 4, 4},
        {{4, 4, 4, 4, 4}, 100, 100, 0},        // exactly the allowance costs nothing
        {{9, 6, 3, 3, 3}, 120, 120 - 23 - 9, 7},  // 23.999998 truncates to 23; penalties do not compound
        {{24}, 100, 100 - 79, 20},                // one colour only: 80 per cent, 79.99999 in single precision
        {{5, 4, 4, 4, 4}, 0, 0, 1},               // no power, no penalty
    };
    for (const Case& c : cases) {
        DeckValue d = Deck(c.power, c.counts);
        EXPECT_EQ(DeckBattleManager::SubtractColourPenalties(d), c.excess) << c.power;
        EXPECT_EQ(d.power, c.powerAfter) << c.power << " with " << c.counts.size() << " colours";
    }
}

TEST(DeckBattle, BattlesResolveByPenaltyCounteringAndTies) {
    const Abilities ab;
    struct Case {
        const char* what;
        DeckValue first, second;
        int winner, margin;
    };
    const Case cases[] = {
        // The worked battle: 129 -> 94 (+14 countering) against 111 -> 87.
        {"worked battle", Deck(129, {9, 6, 3, 3, 3}, ab.blade, 39), Deck(111, {6, 6, 6, 3, 3}, ab.shield, 30), 0, 21},
        {"equal powers go to the second deck", Deck(100, {4, 4, 4, 4, 4}), Deck(100, {4, 4, 4, 4, 4}), 1, 0},
        // The second deck beats the first: first.counteredById names the second's ability.
        // bonus = trunc((40/100 + 30/100) x 100 x 0.2) = 14
        {"second deck counters", Deck(100, {4, 4, 4, 4, 4}, ab.blade, 30), Deck(100, {4, 4, 4, 4, 4}, ab.spark, 40), 1, 14},
        // Each names the other as beatable: only the first test is taken.
        {"mutual counters favour the first deck", Deck(100, {4, 4, 4, 4, 4}, Ability(7, "X", 8, 8), 50),
         Deck(110, {4, 4, 4, 4, 4}, Ability(8, "Y", 7, 7), 50), 0, 9},  // 100 + 19 against 110
        // The second's data says it beats the first, but the first's counteredById does not agree.
        {"unmirrored data gives nobody a bonus", Deck(100, {4, 4, 4, 4, 4}, Ability(7, "X", 9, 9), 50),
         Deck(101, {4, 4, 4, 4, 4}, Ability(8, "Y", 9, 7), 50), 1, 1},
        {"a deck without a leading ability is not countered", Deck(90, {4, 4, 4, 4, 4}, ab.blade, 40),
         Deck(100, {4, 4, 4, 4, 4}), 1, 10},
        {"a deck of no power gives no bonus", Deck(50, {4, 4, 4, 4, 4}, ab.blade, 20), Deck(0, {4, 4, 4, 4, 4}, ab.shield, 0),
         0, 50},
    };
    for (const Case& c : cases) {
        const auto outcome = DeckBattleManager::ResolveCardBattle(c.first, c.second);
        EXPECT_EQ(outcome.winningDeck, c.winner) << c.what;
        EXPECT_EQ(outcome.winningMargin, c.margin) << c.what;
        const auto again = DeckBattleManager::ResolveCardBattle(c.first, c.second);
        EXPECT_EQ(again.winningDeck, outcome.winningDeck) << c.what << ": the same battle again gives the same outcome";
        EXPECT_EQ(again.winningMargin, outcome.winningMargin) << c.what;
    }
    const DeckValue first = Deck(129, {9, 6, 3, 3, 3}, ab.blade, 39);
    DeckBattleManager::ResolveCardBattle(first, Deck(111, {6, 6, 6, 3, 3}, ab.shield, 30));
    EXPECT_EQ(first.power, 129) << "the callers' deck values keep their powers";
}

TEST(DeckBattle, CounterBonusMatchesTheWorkedValue) {
    const Abilities ab;
    // trunc(((40 / 87) + (30 / 100)) x 87 x 0.2) = trunc(13.22)
    EXPECT_EQ(DeckBattleManager::ReturnCounterBonus(Deck(87, {}, ab.blade, 40), Deck(100, {}, ab.shield, 30)), 13);
}

TEST(DeckBattle, MajorityAbilityPrefersPowerThenCardsThenTheEarliest) {
    const Abilities ab;
    using Cards = std::vector<CardRef>;
    // Equal power totals (6): Shield has three cards to Blade's two.
    DeckValue d = DeckBattleManager::GetDeckValue(Cards{Card(3, CardColour::Green, ab.blade), Card(3, CardColour::Blue, ab.blade),
                                                        Card(2, CardColour::Green, ab.shield), Card(2, CardColour::Green, ab.shield),
                                                        Card(2, CardColour::Green, ab.shield)});
    EXPECT_EQ(d.majorityAbility, ab.shield);
    EXPECT_EQ(d.power, 12);
    EXPECT_EQ(d.cardCount, 5);
    EXPECT_EQ(d.colourCounts.at(CardColour::Green), 4);
    EXPECT_EQ(d.colourCounts.begin()->first, CardColour::Green) << "keys in order of first appearance";

    // Equal in both: the ability whose first card comes first leads, whatever its address.
    d = DeckBattleManager::GetDeckValue(Cards{Card(4, CardColour::Green, ab.spark), Card(4, CardColour::Green, ab.blade)});
    EXPECT_EQ(d.majorityAbility, ab.spark);
    d = DeckBattleManager::GetDeckValue(Cards{Card(4, CardColour::Green, ab.blade), Card(4, CardColour::Green, ab.spark)});
    EXPECT_EQ(d.majorityAbility, ab.blade);

    // Cards of power 0 can lead when no ability has a positive total.
    d = DeckBattleManager::GetDeckValue(Cards{Card(0, CardColour::Green, ab.blade), Card(5, CardColour::Green, ab.none)});
    EXPECT_EQ(d.majorityAbility, ab.blade);

    // Cards without an ability add power and colour but no tally; such a deck has no leader.
    d = DeckBattleManager::GetDeckValue(Cards{Card(5, CardColour::Green, ab.none), Card(6, CardColour::Blue, ab.none)});
    EXPECT_EQ(d.majorityAbility, nullptr);
    EXPECT_TRUE(d.abilityCounts.empty());
    EXPECT_EQ(d.power, 11);
    const auto outcome = DeckBattleManager::ResolveCardBattle(d, Deck(10, {4}, ab.blade, 10));
    EXPECT_EQ(outcome.winningDeck, 0);
    EXPECT_EQ(outcome.winningMargin, 1);

    // The alternative rule counts cards first.
    d = DeckBattleManager::GetDeckValue(Cards{Card(9, CardColour::Green, ab.blade), Card(1, CardColour::Green, ab.spark),
                                              Card(1, CardColour::Green, ab.spark)});
    EXPECT_EQ(d.majorityAbility, ab.blade);
    DeckBattleManager::DetermineMajorityAbilityByCardCount(d);
    EXPECT_EQ(d.majorityAbility, ab.spark);
}

TEST(DeckBuilder, BuildsFiveCommonsTwoUncommonsAndARareThreeTimesEach) {
    RandomUtility::ResetForTests(true, 77);
    const Abilities ab;
    std::vector<CardRef> pool;
    for (int i = 0; i < 8; ++i) pool.push_back(Card(i, CardColour::Green, ab.blade, CardRarity::Common));
    for (int i = 0; i < 3; ++i) pool.push_back(Card(5, CardColour::Blue, ab.shield, CardRarity::Uncommon));
    pool.push_back(Card(9, CardColour::Black, ab.spark, CardRarity::Rare));
    const auto poolBefore = pool;

    const DeckValue deck = DeckBuilderManager::CreateDeckFromCards(pool);
    ASSERT_EQ(deck.cardCount, 24);
    EXPECT_EQ(pool, poolBefore);
    const CardRarity expected[] = {CardRarity::Common, CardRarity::Common,   CardRarity::Common, CardRarity::Common,
                                   CardRarity::Common, CardRarity::Uncommon, CardRarity::Uncommon, CardRarity::Rare};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(deck.cards[i * 3]->rarity, expected[i]) << i;
        EXPECT_EQ(deck.cards[i * 3], deck.cards[i * 3 + 1]);
        EXPECT_EQ(deck.cards[i * 3], deck.cards[i * 3 + 2]);
        for (int j = 0; j < i; ++j) EXPECT_NE(deck.cards[i * 3], deck.cards[j * 3]) << "a card is chosen once";
    }
    EXPECT_EQ(deck.cards.back(), pool.back());

    // Too few Uncommons (many bans): a clear refusal, before any draw.
    pool.erase(pool.begin() + 8, pool.begin() + 10);
    RandomUtility::ResetForTests(true, 5);
    const float untouched = [] {
        RandomUtility::ResetForTests(true, 5);
        return RandomUtility::Range(0.0f, 1.0f);
    }();
    RandomUtility::ResetForTests(true, 5);
    try {
        DeckBuilderManager::CreateDeckFromCards(pool);
        ADD_FAILURE() << "a short pool must be refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "A deck needs 2 Uncommon cards but the card pool holds 1");
    }
    EXPECT_EQ(RandomUtility::Range(0.0f, 1.0f), untouched);
    RandomUtility::ResetForTests(false, 96826309);
}
