#include "IslandCardGameFixture.h"

namespace islandtest {
namespace {

using CardGameIsland::CardGameMatchRunner;

struct MatchRunnerTest : IslandFixture {
    void SetUp() override {
        IslandFixture::SetUp();
        BuildCatalogue(160, MixedCard);
    }
    static CardGameMatchRunner::Settings Settings(int seed) {
        CardGameMatchRunner::Settings s;
        s.seed = seed;
        s.opponentName = "Rizir";
        s.playerDeck = CardGameMatchRunner::DeckFromIds({36, 36, 36, 36, 30, 30, 30, 30, 60, 60, 60, 115, 115, 42, 12,
                                                          62, 62, 63, 63, 88, 43, 66});
        return s;
    }
};

TEST_F(MatchRunnerTest, SmokeMatchEnds) {
    const auto result = CardGameMatchRunner::PlayMatch(Settings(7));
    for (const auto& line : result.log) std::printf("%s\n", line.c_str());
    for (const auto& e : result.errors) std::printf("ERROR %s\n", e.c_str());
    EXPECT_TRUE(result.finished);
    EXPECT_TRUE(result.errors.empty());
    std::printf("turns %d seconds %.1f steps %lld\n", result.turns, result.seconds, static_cast<long long>(result.steps));
}

}  // namespace
}  // namespace islandtest
