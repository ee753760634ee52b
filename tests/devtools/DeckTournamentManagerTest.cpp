/*
 * Checks the deck tournament stage by stage: uncommons are ranked into subsets for a rare seed,
 * commons fill each subset up to decks of eight, the ten strongest decks a seed go on, the decks
 * battle, and the cards of the best ones are counted. The ranking and counting tests use handmade
 * cards, so that every position can be worked out on paper. The others load a small fixed
 * catalogue into the static card library, which is reset before and after each test.
 */
#include "devtools/DeckTournamentManager.h"

#include <gtest/gtest.h>

#include <numeric>
#include <sstream>
#include <stdexcept>
#include <string>

#include "devtools/DeckTournamentReport.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/TextAccessor.h"
#include "game/events/DeckBattleManager.h"
#include "support/PictureFolder.h"

namespace {

using CardRef = std::shared_ptr<Types::Card>;

// Sets the values the rankings are worked out from: power, colour and ability id. Rarity is left
// at its default, since the ranking functions are handed lists already split by rarity.
CardRef MakeCard(std::int32_t id, std::int32_t power, Types::CardColour colour, std::int32_t abilityId) {
    auto c = std::make_shared<Types::Card>();
    c->id = id;
    c->power = power;
    c->colour = colour;
    c->ability = std::make_shared<Types::CardAbility>();
    c->ability->id = abilityId;
    c->ability->name = "A" + std::to_string(abilityId);
    return c;
}

// Keeps the order of the cards, so comparing ids checks the ranking as well as the choice.
std::vector<std::int32_t> Ids(const std::vector<CardRef>& cards) {
    std::vector<std::int32_t> ids;
    for (const auto& c : cards) ids.push_back(c->id);
    return ids;
}

// A fixed catalogue of two rares, six uncommons and twelve commons over three abilities that
// counter each other in a ring, all released.
struct SmallTournament : ::testing::Test {
    // As a fixture member the folder exists before SetUp loads the library and is removed only
    // after TearDown has reset it.
    testsupport::PictureFolder pictures{{"Ambush", "Bulwark", "Siphon"}, {"art_0"}};

    void SetUp() override {
        CardLibraryManager::ResetForTests();
        TextAccessor data;
        // Ambush is countered by Bulwark, Bulwark by Siphon and Siphon by Ambush, so no ability is
        // on top of the others.
        data.abilities = R"({"Items":[{"id":0,"name":"Ambush","counteredById":1,"counterableId":2},)"
                         R"({"id":1,"name":"Bulwark","counteredById":2,"counterableId":0},)"
                         R"({"id":2,"name":"Siphon","counteredById":0,"counterableId":1}]})";
        // id: rarity, power, colour, ability.
        const int rows[][4] = {{2, 9, 4, 0}, {2, 8, 1, 1},                                              // rares
                               {1, 6, 4, 0}, {1, 5, 0, 1}, {1, 7, 1, 2}, {1, 4, 2, 0}, {1, 6, 3, 1}, {1, 5, 4, 2},
                               {0, 3, 0, 0}, {0, 2, 1, 1}, {0, 3, 2, 2}, {0, 1, 3, 0}, {0, 2, 4, 1}, {0, 3, 4, 2},
                               {0, 2, 0, 0}, {0, 1, 1, 1}, {0, 3, 3, 2}, {0, 2, 2, 0}, {0, 1, 4, 1}, {0, 2, 3, 2}};
        std::string cards = R"({"Items":[)", ids;
        for (int i = 0; i < 20; ++i) {
            const auto& r = rows[i];
            cards += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + R"(,"name":"Card)" + std::to_string(i) +
                     R"(","rarity":)" + std::to_string(r[0]) + R"(,"power":)" + std::to_string(r[1]) + R"(,"colour":)" +
                     std::to_string(r[2]) + R"(,"ability":)" + std::to_string(r[3]) + "}";
            // The same loop collects the ids for the set, so the one set holds the whole
            // catalogue.
            ids += (i ? "," : "") + std::to_string(i);
        }
        data.cardList = cards + "]}";
        data.setList = R"({"Items":[{"id":0,"name":"*Dawn","cards":[)" + ids + "]}]}";
        data.setDesciption = R"({"Items":[]})";
        CardLibraryManager::GenerateLibraryFromFile(data);
        // Locking first gives a known start, and the release comes last because a later lock would
        // take it back. The tournament draws on released cards only.
        CardLibraryManager::LockAllSets();
        CardLibraryManager::ReleaseSet(0);
    }
    void TearDown() override { CardLibraryManager::ResetForTests(); }
};

}  // namespace

TEST(DeckTournamentRankings, UncommonScoresWeighAbilityAndColourAndKeepTheOrderOfEqualScores) {
    const auto seed = MakeCard(100, 9, Types::CardColour::Black, 0);
    // Scores: 10 same ability (13) same colour (-15 %: 11.05); 11 plain 10; 12 same ability 8 -> 10.4;
    // 13 and 14 tie at 6 and keep their order; 15 same colour 7 -> 5.95.
    const std::vector<CardRef> uncommons = {
        MakeCard(14, 6, Types::CardColour::Blue, 1),   MakeCard(10, 10, Types::CardColour::Black, 0),
        MakeCard(11, 10, Types::CardColour::Green, 1), MakeCard(15, 7, Types::CardColour::Black, 2),
        MakeCard(13, 6, Types::CardColour::Green, 2),  MakeCard(12, 8, Types::CardColour::Blue, 0)};
    // The six ranked cards split into an upper and a lower half. Each upper card is paired with
    // each lower one and the seed goes last, which makes 3 x 3 = 9 subsets, with the upper card
    // changing slowest.
    const auto subsets = DeckTournamentManager::GetRareSubsetsForLegendary(uncommons, seed);
    // Ranked: 10, 12, 11, 14, 13, 15.
    const std::vector<std::vector<std::int32_t>> expected = {{10, 14, 100}, {10, 13, 100}, {10, 15, 100},
                                                             {12, 14, 100}, {12, 13, 100}, {12, 15, 100},
                                                             {11, 14, 100}, {11, 13, 100}, {11, 15, 100}};
    ASSERT_EQ(subsets.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Ids(subsets[i]), expected[i]) << "subset " << i;
}

TEST(DeckTournamentRankings, EachSubsetMakesThirtyTwoDecksFromTheRankedCommons) {
    const auto seed = MakeCard(100, 9, Types::CardColour::Black, 0);
    const std::vector<CardRef> subset = {MakeCard(50, 5, Types::CardColour::Blue, 1),
                                         MakeCard(51, 5, Types::CardColour::Blue, 1), seed};
    // Commons 0..9 of powers 10 down to 1, none Blue or Black; common 20 is Blue with power 30,
    // which two Blue subset cards bring down to 30 - 2 x 30 % = 12.
    std::vector<CardRef> commons;
    // Falling powers make rank equal to id for these ten, so any shift in the expected decks comes
    // from cards 20 and 21.
    for (int i = 0; i < 10; ++i) commons.push_back(MakeCard(i, 10 - i, Types::CardColour::Green, 2));
    commons.push_back(MakeCard(20, 30, Types::CardColour::Blue, 2));
    // A common matching all three cards' colour keeps 10 %: power 80 -> 8, between commons 1 (9) and 2 (8)
    // and tied with 2, after which it comes, keeping the catalogue order.
    const std::vector<CardRef> allBlack = {MakeCard(60, 5, Types::CardColour::Black, 1),
                                           MakeCard(61, 5, Types::CardColour::Black, 1), seed};
    commons.push_back(MakeCard(21, 80, Types::CardColour::Black, 2));

    // Each subset gives 32 decks: its ten best commons form five neighbouring pairs, and a deck
    // takes one card of each pair, 2^5 = 32 ways. The subsets keep their order, so the second one
    // starts at index 32.
    const auto decks = DeckTournamentManager::GetSeedSubsets({subset, allBlack}, commons, seed);
    ASSERT_EQ(decks.size(), 64u);
    // Ranked for the Blue subset: 20 (12), 0 (10), 1 (9), 2 (8), 3 (7), 4 (6), 5 (5), 6 (4), 7 (3), 8 (2).
    // Black 21 is 80 there, so it leads: 21, 20, 0, 1, 2, ...
    EXPECT_EQ(Ids(decks[0]), (std::vector<std::int32_t>{50, 51, 100, 21, 0, 2, 4, 6}));
    // The last pair changes fastest, like the lowest bit of the deck's index. With the pairs (21,
    // 20), (0, 1), (2, 3), (4, 5), (6, 7), deck 0 takes the first of each, deck 1 swaps only 6 for
    // 7, and deck 31 takes the second of each.
    EXPECT_EQ(Ids(decks[1]), (std::vector<std::int32_t>{50, 51, 100, 21, 0, 2, 4, 7}));
    EXPECT_EQ(Ids(decks[31]), (std::vector<std::int32_t>{50, 51, 100, 20, 1, 3, 5, 7}));
    // For the all-Black subset 21 scores 80 - 3 x 24 = 8 and ranks after common 2 (also 8):
    // 20 (30), 0, 1, 2, 21, 3, 4, 5, 6, 7.
    EXPECT_EQ(Ids(decks[32]), (std::vector<std::int32_t>{60, 61, 100, 20, 1, 21, 4, 6}));
    // Here the pairs are (20, 0), (1, 2), (21, 3), (4, 5), (6, 7), and the last deck takes the
    // second of each.
    EXPECT_EQ(Ids(decks[63]), (std::vector<std::int32_t>{60, 61, 100, 0, 2, 3, 5, 7}));
}

TEST(DeckTournamentRankings, TooFewCardsOrDecksAreRefusedRatherThanReadPastTheEnd) {
    const auto seed = MakeCard(100, 9, Types::CardColour::Black, 0);
    std::vector<CardRef> five, nine;
    // One card short in both cases: a subset ranking needs six uncommons and a deck ranking ten
    // commons.
    for (int i = 0; i < 5; ++i) five.push_back(MakeCard(i, 1, Types::CardColour::Green, 1));
    for (int i = 0; i < 9; ++i) nine.push_back(MakeCard(i, 1, Types::CardColour::Green, 1));
    EXPECT_THROW(DeckTournamentManager::GetRareSubsetsForLegendary(five, seed), std::invalid_argument);
    EXPECT_THROW(DeckTournamentManager::GetSeedSubsets({{seed, seed, seed}}, nine, seed), std::invalid_argument);
    std::vector<Types::DeckTournamentStat> two(2, {std::make_shared<Types::DeckValue>(), 0});
    EXPECT_THROW(DeckTournamentManager::GetCardsInTopNDecks(two, 3), std::invalid_argument);
}

TEST_F(SmallTournament, EverySeedKeepsTheTenStrongestOfItsTwoHundredEightyEightDecks) {
    const auto rares = CardLibraryManager::GetReleasedCardsByRarity(Types::CardRarity::Rare);
    const auto uncommons = CardLibraryManager::GetReleasedCardsByRarity(Types::CardRarity::Uncommon);
    const auto commons = CardLibraryManager::GetReleasedCardsByRarity(Types::CardRarity::Common);
    const auto decks = DeckTournamentManager::CreateDecksForTournament();
    // Two rares as seeds, ten decks kept for each.
    ASSERT_EQ(decks.size(), 20u);
    for (std::size_t s = 0; s < rares.size(); ++s) {
        // Builds the seed's full field again with the public steps, as a reference for what the
        // tournament kept: 9 subsets x 32 decks = 288.
        const auto all = DeckTournamentManager::GetSeedSubsets(
            DeckTournamentManager::GetRareSubsetsForLegendary(uncommons, rares[s]), commons, rares[s]);
        ASSERT_EQ(all.size(), 288u);
        std::vector<std::int32_t> powers;
        for (const auto& d : all) powers.push_back(DeckBattleManager::GetDeckValue(d).power);
        std::stable_sort(powers.begin(), powers.end(), std::greater<>());
        for (std::size_t k = 0; k < 10; ++k) {
            // The decks lie seed after seed, strongest first, so deck k of seed s is at s * 10 +
            // k.
            const auto& kept = *decks[s * 10 + k].value;
            // Comparing powers leaves open which of several equally strong decks is kept.
            EXPECT_EQ(kept.power, powers[k]) << "seed " << s << " deck " << k;
            EXPECT_EQ(kept.cards.size(), 8u);
            // The seed closes the three-card subset that starts each deck, hence index 2.
            EXPECT_EQ(kept.cards[2]->id, rares[s]->id);
            EXPECT_EQ(decks[s * 10 + k].wins, 0);
        }
    }
}

TEST_F(SmallTournament, EveryPairPlaysTwiceAndTheTableOfTheBestDecksIsPinned) {
    auto decks = DeckTournamentManager::CreateDecksForTournament();
    DeckTournamentManager::BattleAllDecks(decks);
    const std::size_t n = decks.size();
    std::int32_t total = 0;
    for (const auto& d : decks) {
        total += d.wins;
        // A deck meets 19 others twice, so it can win 38 games at most.
        EXPECT_LE(d.wins, static_cast<std::int32_t>(2 * (n - 1)));
    }
    // 20 decks make 190 pairs and 380 games. The wins add up to the same number, so each game has
    // exactly one winner.
    EXPECT_EQ(total, static_cast<std::int32_t>(n * (n - 1)));

    std::ostringstream table;
    // Print gets no decks and plays its own tournament on the loaded library, so the table pins
    // the whole chain from ranking to counting. By rarity the counts are 10 rares, 20 uncommons
    // and 50 commons, which is one, two and five a deck.
    DeckTournamentReport::Print(table, 10);
    // Ten decks of eight cards: the counts add up to 80.
    EXPECT_EQ(table.str(),
        "20 decks, 380 games, most wins 23; cards of the top 10 decks:\n"
        "id    card    rarity    colour  power  ability   decks\n"
        "4     Card4   Uncommon  Blue    7      Siphon    10\n"
        "13    Card13  Common    Black   3      Siphon    10\n"
        "0     Card0   Rare      Black   9      Ambush    8\n"
        "9     Card9   Common    Blue    2      Bulwark   8\n"
        "16    Card16  Common    Purple  3      Siphon    8\n"
        "10    Card10  Common    Yellow  3      Siphon    6\n"
        "8     Card8   Common    Green   3      Ambush    6\n"
        "3     Card3   Uncommon  Green   5      Bulwark   4\n"
        "12    Card12  Common    Black   2      Bulwark   4\n"
        "7     Card7   Uncommon  Black   5      Siphon    4\n"
        "17    Card17  Common    Yellow  2      Ambush    3\n"
        "19    Card19  Common    Purple  2      Siphon    3\n"
        "14    Card14  Common    Green   2      Ambush    2\n"
        "6     Card6   Uncommon  Purple  6      Bulwark   2\n"
        "1     Card1   Rare      Blue    8      Bulwark   2\n");
}

TEST(DeckTournamentCounting, CardsOfTheTopDecksAreCountedOnceADeckAndEqualCountsKeepFirstAppearance) {
    const auto a = MakeCard(1, 1, Types::CardColour::Green, 0), b = MakeCard(2, 1, Types::CardColour::Green, 0),
               c = MakeCard(3, 1, Types::CardColour::Green, 0), d = MakeCard(4, 1, Types::CardColour::Green, 0);
    auto deck = [](std::vector<CardRef> cards, std::int32_t wins) {
        auto v = std::make_shared<Types::DeckValue>();
        v->cards = std::move(cards);
        return Types::DeckTournamentStat{v, wins};
    };
    // Ranked by wins: {c, a} (5), {b, c} (3, first of the tie), {d} (3), {a} (0).
    const std::vector<Types::DeckTournamentStat> decks = {deck({a}, 0), deck({b, c}, 3), deck({c, a}, 5), deck({d}, 3)};
    const auto stats = DeckTournamentManager::GetCardsInTopNDecks(decks, 2);
    // Card d is missing: its deck ties with {b, c} at 3 wins but comes later in the input, so the
    // cut after two decks drops it.
    ASSERT_EQ(stats.size(), 3u);
    EXPECT_EQ(stats[0].card->id, 3);
    // c is in both counted decks, a and b in one each.
    EXPECT_EQ(stats[0].occurance, 2);
    EXPECT_EQ(stats[1].card->id, 1);  // a appeared before b
    EXPECT_EQ(stats[2].card->id, 2);
    EXPECT_EQ(stats[1].occurance, 1);
}
