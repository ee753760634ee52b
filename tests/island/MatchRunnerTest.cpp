// Whole matches with no screen: the same log under the same seed, a short match's log pinned,
// and a thousand seeded matches on the shipped catalogue that all end cleanly.
#include <chrono>

#include "IslandCardGameFixture.h"
#include "engine/assets/Assets.h"
#include "game/core/TextAccessor.h"

namespace islandtest {
namespace {

// Plays whole card matches through CardGameMatchRunner and judges them by what it hands back: log,
// step count, errors and winner. The fixture only prepares settings, and each test fills the
// catalogue first because Settings turns deck ids into cards. PlayMatch runs a match in one call,
// while the last test drives a runner by hand, with Begin, a change to the opponent's deck and
// then RunFor, to show that its card check does report trouble.
struct Matches : IslandFixture {
    static CardGameMatchRunner::Settings Settings(int seed, const std::string& opponent, const std::vector<int>& deck) {
        CardGameMatchRunner::Settings s;
        s.seed = seed;
        s.opponentName = opponent;
        s.playerDeck = Copies(deck);
        return s;
    }
    // Holds 22 cards, as many as the Rizir list, which gives the 44 cards the last test counts on.
    // Every id is below 162, the size of the catalogue built by the tests that use this list.
    static std::vector<int> VuvList() {
        return {36, 36, 36, 36, 30, 30, 30, 30, 60, 60, 60, 115, 115, 42, 12, 62, 62, 63, 63, 88, 43, 66};
    }
};

TEST_F(Matches, AMatchUnderASeedPlaysTheSameEveryTimeAndAnotherSeedPlaysOtherwise) {
    BuildCatalogue(162, MixedCard);
    const auto first = CardGameMatchRunner::PlayMatch(Settings(11, "Rizir", VuvList()));
    const auto again = CardGameMatchRunner::PlayMatch(Settings(11, "Rizir", VuvList()));
    const auto other = CardGameMatchRunner::PlayMatch(Settings(12, "Rizir", VuvList()));
    EXPECT_TRUE(first.finished);
    EXPECT_TRUE(first.errors.empty()) << first.errors.front();
    // Two empty logs would also be equal, so the log must first show that a real match was played.
    EXPECT_GT(first.log.size(), 40u);
    EXPECT_EQ(first.log, again.log);
    EXPECT_EQ(first.steps, again.steps);
    EXPECT_NE(first.log, other.log);
}

TEST_F(Matches, AShortMatchsLogIsPinned) {
    BuildCatalogue(162, MixedCard);
    auto settings = Settings(3, "Devevo", VuvList());
    settings.scoreToWin = 6;
    const auto result = CardGameMatchRunner::PlayMatch(settings);
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    // Each line pins a game time and an event, so a changed draw, choice or delay shows up here.
    // The score goes to 3 in the first battle and to 7 in the second, which passes the 6 needed;
    // the last trophies are still logged about four seconds after the win.
    const std::vector<std::string> expected = {
        "    0.00 opponent Devevo",
        "    0.00 deal",
        "    0.00 opponent draws C31 #31, C103 #103, C31 #31, C78 #78, C82 #82",
        "    1.00 player draws C30 #30, C30 #30, C62 #62, C36 #36, C43 #43",
        "    5.00 opponent Main (turn 1)",
        "    7.86 opponent plays C78 #78 as a creature",
        "    8.45 opponent plays C31 #31 as a creature",
        "    9.79 opponent plays C82 #82 as a creature",
        "   10.64 opponent plays C103 #103 as a support",
        "   11.72 opponent plays C31 #31 as a support",
        "   13.55 opponent Battle (turn 1)",
        "   14.73 opponent End (turn 1)",
        "   15.41 opponent draws C84 #84, C71 #71, C28 #28, C82 #82",
        "   15.91 player Main (turn 1)",
        "   19.18 player plays C43 #43 as a creature",
        "   20.24 player plays C30 #30 as a creature",
        "   21.15 player plays C36 #36 as a creature",
        "   22.19 player plays C30 #30 as a support",
        "   23.49 player Battle (turn 1)",
        "   27.11 player names C43 #43",
        "   28.11 opponent names C78 #78",
        "   36.15 player takes C78 #78 as trophies",
        "   36.15 battle: player wins, trophies 3 : 0",
        "   41.69 player names C30 #30",
        "   42.69 opponent names C31 #31",
        "   46.65 opponent adds C31 #31 for its power",
        "   50.63 player adds C30 #30 for its power",
        "   57.39 player wins the match 7 : 0",
        "   57.39 battle: player wins, trophies 7 : 0",
        "   61.49 player takes C31 #31, C31 #31 as trophies",
    };
    EXPECT_EQ(result.log, expected);
    EXPECT_TRUE(result.playerWon);
    EXPECT_EQ(result.turns, 1);
}

TEST_F(Matches, AThousandSeededMatchesOnTheShippedCatalogueAllEndCleanly) {
    engine::Assets::SetRoot(CARDSHOP_DATA_DIR);
    CardLibraryManager::ResetForTests();
    CardLibraryManager::GenerateLibraryFromFile(*TextAccessor::LoadFromData());
    const std::vector<std::string> opponents = {"Rizir", "Vuv", "Ghoastman", "Seaman", "Devevo"};
    std::vector<std::vector<int>> decks;
    {
        // Made only to read the five deck lists, which are copied out because this runner ends
        // with the block.
        CardGameMatchRunner lists(CardGameMatchRunner::Settings{});
        for (const auto* ids : {&lists.Game().rizirDeck, &lists.Game().vuvDeck, &lists.Game().ghostDeck,
                                &lists.Game().seamanDeck, &lists.Game().devevoDeck})
            decks.emplace_back(ids->begin(), ids->end());
    }
    const auto started = std::chrono::steady_clock::now();
    int playerWins = 0;
    double longest = 0.0;
    for (int i = 0; i < 1000; ++i) {
        // The opponent changes every match and the deck every five, so 25 matches cover all
        // pairings and 1000 play each one 40 times. For i = 7 the seed is 1007, the opponent
        // Ghoastman and the deck the Vuv list.
        const auto result = CardGameMatchRunner::PlayMatch(
            Settings(1000 + i, opponents[static_cast<std::size_t>(i) % 5], decks[static_cast<std::size_t>(i / 5) % 5]));
        ASSERT_TRUE(result.finished && result.errors.empty())
            << "seed " << 1000 + i << ": " << (result.errors.empty() ? "unfinished" : result.errors.front());
        playerWins += result.playerWon;
        longest = std::max(longest, result.seconds);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::printf("1000 matches in %.0f ms; the player side won %d; the longest took %.0f s of game time\n", ms,
                playerWins, longest);
    // From 101 to 899 wins pass, so this catches a side that nearly always wins, not a small
    // shift.
    EXPECT_GT(playerWins, 100);
    EXPECT_LT(playerWins, 900);
    engine::Assets::ResetForTests();
}

}  // namespace
}  // namespace islandtest

namespace islandtest {
namespace {

// The thousand matches above lean on the runner's own look at the cards after every step.
TEST_F(Matches, TheRunnerReportsACardLostOrLyingInTwoPlaces) {
    BuildCatalogue(162, MixedCard);
    auto settings = Settings(5, "Rizir", VuvList());
    settings.playerDecidedByAi = false;
    {
        CardGameMatchRunner runner(settings);
        runner.Begin();
        // The opponent's 22 cards become 21 while the player's 22 stay, which makes 43.
        runner.Game().GetState(false).deck.pop_back();
        runner.RunFor(2.0);
        ASSERT_FALSE(runner.Errors().empty());
        EXPECT_NE(runner.Errors().front().find("the match holds 43 cards, not 44"), std::string::npos)
            << runner.Errors().front();
    }
    CardGameMatchRunner runner(settings);
    runner.Begin();
    auto& opponent = runner.Game().GetState(false);
    // With A at the front and Z at the back, Z goes to the discard, overwrites A and leaves the
    // back, so Z is held twice and A nowhere. The total is still 44, so a count alone would not
    // notice.
    opponent.discard.push_back(opponent.deck.back());  // in two places, and one card lost
    opponent.deck.front() = opponent.deck.back();
    opponent.deck.pop_back();
    runner.RunFor(30.0);
    ASSERT_FALSE(runner.Errors().empty());
    EXPECT_NE(runner.Errors().front().find("lies in two places"), std::string::npos) << runner.Errors().front();
}

}  // namespace
}  // namespace islandtest
