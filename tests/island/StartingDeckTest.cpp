// The two opening orders (the opponent's: no Rare and three Commons; the player's: the deck's
// leading colours), the opponents' decks by name, and the order of the set-up's shuffles.
#include <set>

#include "IslandCardGameFixture.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "island/CardGameTutorialManager.h"
#include "island/IslandManager.h"
#include "island/IslandMapManager.h"

namespace islandtest {
namespace {

using CardGameIsland::CardGameManager;
using CardGameIsland::CardGameMatchRunner;
using CardGameIsland::CardGameTutorialManager;

// Checks how both sides' opening cards are put in order and dealt, comparing cards by their ids.
// The ordering functions are first called directly on small decks, then the opponents' lists are
// looked up by name, and at last a runner's Begin is compared with the same draws made by hand.
// Tests that depend on chance seed the generator first, and the catalogue is built before Copies
// is called, since an id gets its colour and rarity from it.
std::vector<int> Ids(const CardList& cards) {
    std::vector<int> ids;
    for (const auto& c : cards) ids.push_back(c->card->id);
    return ids;
}

// Ids 0-9 are Commons, 10-19 Uncommons, 20-29 Rares.
CardSpec ByRarityRange(int id) {
    CardSpec s;
    s.rarity = id < 10 ? CardRarity::Common : id < 20 ? CardRarity::Uncommon : CardRarity::Rare;
    return s;
}

// Both lists are whole decks: the first five ids of `expected` are the opening hand and the others
// stay behind it in that order.
struct OpeningCase {
    const char* what;
    std::vector<int> deck;
    std::vector<int> expected;
};

struct StartingDeckTest : IslandFixture {};

TEST_F(StartingDeckTest, OpponentsOpeningHoldsNoRareAndThreeCommonsAsFarAsTheDeckAllows) {
    BuildCatalogue(30, ByRarityRange);
    // In the first case the opening is 20, 21, 0, 10, 11. Rare 20 goes to the end of the rest and
    // Common 1 to the end of the opening, then 21 leaves for 2, giving 0, 10, 11, 1, 2 with 12,
    // 22, 20, 21 behind. In the third case the rest is only 12, 13, so the Rare stays in the
    // opening.
    const std::vector<OpeningCase> cases = {
        {"two Rares out for the first two Commons of the rest, kept in the order they left",
         {20, 21, 0, 10, 11, 12, 1, 2, 22},
         {0, 10, 11, 1, 2, 12, 22, 20, 21}},
        {"Uncommons out until three Commons", {0, 10, 11, 12, 13, 1, 2, 14}, {0, 12, 13, 1, 2, 14, 10, 11}},
        {"a rest without Commons ends the swapping", {20, 0, 1, 10, 11, 12, 13}, {20, 0, 1, 10, 11, 12, 13}},
        {"a deck shorter than the opening deals what it holds", {20, 0}, {20, 0}},
        {"an empty deck", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Ids(CardGameManager::OrderOpponentStartingDeck(Copies(c.deck), 5)), c.expected);
    }
}

TEST_F(StartingDeckTest, FudgingSwapsTheFirstCardOfAnotherColourForTheFirstOfTheGoalColour) {
    // Even ids are Green, odd ids Yellow; 9 is Blue.
    BuildCatalogue(12, [](int id) {
        CardSpec s;
        s.colour = id == 9 ? CardColour::Blue : id % 2 == 0 ? CardColour::Green : CardColour::Yellow;
        return s;
    });
    CardList hand = Copies({1, 0, 3, 5, 9});
    CardList rest = Copies({7, 2, 11, 4});
    // The hand holds one Green, 0, and two are asked for, so one swap is enough: 1, the first of
    // another colour, goes to the back of the rest and 2, the first Green there, to the back of
    // the hand.
    CardGameTutorialManager::FudgeStartingHandColours(rest, CardColour::Green, hand, 2);
    EXPECT_EQ(Ids(hand), (std::vector<int>{0, 3, 5, 9, 2}));
    EXPECT_EQ(Ids(rest), (std::vector<int>{7, 11, 4, 1}));

    // Asking for more than the deck holds stops when the rest has no card of the colour left.
    CardGameTutorialManager::FudgeStartingHandColours(rest, CardColour::Green, hand, 5);
    // Only 4 was left to fetch, and it replaced 3, so the hand ends with three Greens, 0, 2 and 4,
    // instead of five.
    EXPECT_EQ(Ids(hand), (std::vector<int>{0, 5, 9, 2, 4}));
    EXPECT_EQ(Ids(rest), (std::vector<int>{7, 11, 1, 3}));
    EXPECT_EQ(hand.size() + rest.size(), 9u);
}

struct PlayerOpening : StartingDeckTest {
    std::unique_ptr<CardGameMatchRunner> runner;
    CardGameIsland::IslandMapManager* map = nullptr;
    // A member, so that it outlives the call that stores its address in map->currentNode.
    CardGameIsland::IslandNodeCollider node;

    // 8 Green (ids 0-7), 6 Blue (10-15), 8 Yellow (20-27).
    void SetUp() override {
        StartingDeckTest::SetUp();
        BuildCatalogue(30, [](int id) {
            CardSpec s;
            s.colour = id < 10 ? CardColour::Green : id < 20 ? CardColour::Blue : CardColour::Yellow;
            return s;
        });
        runner = std::make_unique<CardGameMatchRunner>(CardGameMatchRunner::Settings{});
    }
    void TearDown() override {
        runner.reset();
        StartingDeckTest::TearDown();
    }
    CardGameTutorialManager& Tutorial() { return *ManagerUtility::GetManager<CardGameTutorialManager>(); }
    // Puts three things in place: a map manager whose current node is marked as a first battle,
    // its entry in staticManagers so that lookups can find it, and the first-visit flag. Without
    // this call IsFirstBattleOnIsland is false, and clearing the flag alone makes it false again.
    void OnTheFirstBattleOfTheFirstVisit() {
        map = &engine::GameObject::Create("Map")->AddComponent<CardGameIsland::IslandMapManager>();
        node.firstBattle = true;
        map->currentNode = &node;
        ManagerUtility::staticManagers.emplace_back(map);
        ManagerUtility::GetManager<IslandManager>()->firstIslandVisit = true;
    }
    // Looks at the first five cards unless told otherwise, which is the hand to be dealt, and
    // stops early at the end of a shorter list.
    static int CountOf(const CardList& cards, CardColour colour, std::size_t first = 5) {
        int n = 0;
        for (std::size_t i = 0; i < first && i < cards.size(); ++i) n += cards[i]->card->colour == colour;
        return n;
    }
    static CardList Deck() {
        return Copies({0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 24, 25, 26, 27});
    }
};

TEST_F(PlayerOpening, LeansTowardsTheMostCommonColourTheEarlierColourWinningATie) {
    EXPECT_FALSE(Tutorial().IsFirstBattleOnIsland());
    for (int seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        const CardList ordered = Tutorial().GetStartingDeckOrder(Deck(), 5);
        ASSERT_EQ(ordered.size(), 22u);
        // Green and Yellow tie at eight: Green comes first among the colours.
        EXPECT_GE(CountOf(ordered, CardColour::Green), 2);
    }
}

TEST_F(PlayerOpening, OnTheFirstBattleOfTheFirstVisitTheSecondColourGetsTwoCardsToo) {
    OnTheFirstBattleOfTheFirstVisit();
    ASSERT_TRUE(Tutorial().IsFirstBattleOnIsland());
    // Gathered over all the seeds, since no single seed has to show it; one order with fewer than
    // three Greens is enough.
    bool fewerThanThreeOfTheFirst = false;
    for (int seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        const CardList ordered = Tutorial().GetStartingDeckOrder(Deck(), 5);
        // Green wins the tie for the first colour, which leaves Yellow, also at eight, as the
        // second ahead of Blue's six.
        EXPECT_GE(CountOf(ordered, CardColour::Yellow), 2);
        fewerThanThreeOfTheFirst = fewerThanThreeOfTheFirst || CountOf(ordered, CardColour::Green) < 3;
    }
    EXPECT_TRUE(fewerThanThreeOfTheFirst) << "the second swap may give up a card the first brought in";

    ManagerUtility::GetManager<IslandManager>()->firstIslandVisit = false;
    EXPECT_FALSE(Tutorial().IsFirstBattleOnIsland()) << "a later visit's first battle is an ordinary one";
}

TEST_F(PlayerOpening, ADeckWithoutEnoughOfTheColourOrShorterThanTheHandIsDealtAsItIs) {
    OnTheFirstBattleOfTheFirstVisit();
    engine::Random::InitState(3);
    // One Green card and one Blue among Yellows: no swap can bring a second.
    const CardList few = Tutorial().GetStartingDeckOrder(Copies({0, 10, 20, 21, 22, 23, 24, 25}), 5);
    EXPECT_EQ(few.size(), 8u);
    const CardList shortDeck = Tutorial().GetStartingDeckOrder(Copies({0, 20, 21}), 5);
    EXPECT_EQ(shortDeck.size(), 3u);
    EXPECT_TRUE(Tutorial().GetStartingDeckOrder({}, 5).empty());
}

struct OpponentDeck : StartingDeckTest {
    void SetUp() override {
        StartingDeckTest::SetUp();
        BuildCatalogue(162, MixedCard);
    }
};

TEST_F(OpponentDeck, TheFirstListWhoseNameIsPartOfTheOpponentsNameDealsOneMintCopyPerId) {
    CardGameMatchRunner runner(CardGameMatchRunner::Settings{});
    auto& game = runner.Game();
    // The lists are compared by address, with nullptr for no match. "Vuv and Rizir" gets the Rizir
    // list although Vuv stands first in the name, so the order of the lists decides. "Devevo at
    // Sea" gets the Seaman list, so less than that whole word is enough and it is tried before
    // Devevo. "rizir" finds nothing because case counts.
    const struct {
        const char* name;
        const std::vector<std::int32_t>* ids;
    } cases[] = {
        {"Rizir", &game.rizirDeck},          {"Old Vuv", &game.vuvDeck},   {"Ghoastman", &game.ghostDeck},
        {"Seaman Jo", &game.seamanDeck},     {"Devevo", &game.devevoDeck}, {"Vuv and Rizir", &game.rizirDeck},
        {"Devevo at Sea", &game.seamanDeck}, {"rizir", nullptr},           {"Stranger", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(game.OpponentDeckIdsFor(c.name), c.ids);
        auto opponent = std::make_shared<CastRecords::NPC>();
        opponent->name = c.name;
        game.currentOpponent = opponent;
        // One game serves all the names, so this must replace the deck of the case before, not add
        // to it.
        game.GenerateOpponentDeck();
        const CardList& deck = game.GetState(false).deck;
        std::vector<int> dealt = Ids(deck);
        std::vector<int> listed = c.ids ? std::vector<int>(c.ids->begin(), c.ids->end()) : std::vector<int>{};
        std::sort(dealt.begin(), dealt.end());
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(dealt, listed);
        // A set drops repeats, so one shared serial would make it smaller than the deck.
        std::set<std::string> serials;
        for (const auto& card : deck) {
            EXPECT_EQ(card->condition, Types::CardCondition::Mint);
            EXPECT_FALSE(card->shiny || card->fromBooster);
            EXPECT_EQ(card->turnPurchased, 0);
            serials.insert(card->serialNumber);
        }
        EXPECT_EQ(serials.size(), deck.size()) << "every copy its own";
    }
    EXPECT_EQ(game.rizirDeck.size(), 22u);
    EXPECT_EQ(game.ghostDeck.size(), 25u);
    EXPECT_EQ(game.devevoDeck.size(), 24u);
}

TEST_F(OpponentDeck, AnOpponentWithoutADeckIsRefusedInADevelopmentBuildAndDealsNothingElse) {
    CardGameMatchRunner::Settings settings;
    settings.opponentName = "Stranger";
    settings.playerDeck = Copies({0, 1, 2, 3, 4, 5, 6});
    CardGameMatchRunner runner(settings);
    if (engine::kDevelopmentBuild) {
        // Begin has to throw with the name in quotes, and before it deals, so the player's deck is
        // still empty afterwards.
        try {
            runner.Begin();
            ADD_FAILURE() << "the set-up went ahead";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("\"Stranger\""), std::string::npos) << e.what();
        }
        EXPECT_TRUE(runner.Game().GetState(true).deck.empty()) << "nothing was dealt";
    }
    // What a release build plays: an empty deck whose draws find nothing, even after a wipe.
    auto& game = runner.Game();
    // Called without Begin, this leaves an empty deck in either build instead of throwing.
    game.GenerateOpponentDeck();
    EXPECT_TRUE(game.GetState(false).deck.empty());
    game.DrawCardsFromDeck(false, 5, false);
    runner.RunFor(3.0);
    EXPECT_TRUE(game.GetState(false).hand.empty());
    EXPECT_FALSE(game.currentlyPerformingBoardWipe);
}

TEST_F(OpponentDeck, TheSetUpShufflesThePlayersDeckFirstAndThenTheOpponents) {
    const std::vector<int> playerIds = {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55};
    CardGameMatchRunner::Settings settings;
    settings.seed = 41;
    settings.playerDeck = Copies(playerIds);
    CardGameMatchRunner runner(settings);
    runner.Begin();
    auto& game = runner.Game();
    const auto afterSetUp = engine::Random::GetState();

    // The same draws made by hand: the player's shuffle, then the opponent's.
    engine::Random::InitState(41);
    std::vector<int> player = playerIds;
    ListUtility::Shuffle(player);
    CardList opponent = Copies(std::vector<int>(game.rizirDeck.begin(), game.rizirDeck.end()));
    // Starts where the player's shuffle left the generator, so the opponent's order compared below
    // comes out right only if the player's deck was shuffled first.
    ListUtility::Shuffle(opponent);
    EXPECT_EQ(afterSetUp, engine::Random::GetState()) << "the set-up draws nothing else";
    const auto expectedOpponent = Ids(CardGameManager::OrderOpponentStartingDeck(opponent, 5));
    // The opening hand was taken from the front of the deck, so the hand followed by the deck
    // gives the whole order again.
    CardList dealt = game.GetState(false).hand;
    dealt.insert(dealt.end(), game.GetState(false).deck.begin(), game.GetState(false).deck.end());
    EXPECT_EQ(Ids(dealt), expectedOpponent);
    EXPECT_EQ(game.GetState(false).hand.size(), 5u) << "the opponent's opening hand is dealt at once";

    // The player's order starts from that shuffle (the swaps only move cards to the end).
    std::vector<int> playerOrder = Ids(game.GetState(true).deck);
    // Compared before any time runs, while all twelve cards are still in the deck. Only the
    // contents are checked, because the swaps may have moved cards.
    EXPECT_EQ(std::multiset<int>(playerOrder.begin(), playerOrder.end()),
              std::multiset<int>(player.begin(), player.end()));
    runner.RunFor(1.1);
    EXPECT_EQ(game.GetState(true).hand.size(), 5u) << "the player's opening hand comes a second later";
}

}  // namespace
}  // namespace islandtest
