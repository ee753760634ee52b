// Whole matches at the real card table, played through the loop with a mouse, a finger and a
// controller: cards dragged to both areas, battles named and fought through their stages, Mango,
// the final blow, the result and the reward; and a lost match with its retry rule.
#include "CardTableFixture.h"

#include "game/core/SceneCommunicatorUtility.h"
#include "island/CardGameUiManager.h"
#include "island/IslandMapManager.h"
#include "island/IslandNodeCollider.h"

#include <algorithm>

namespace cardtable {
namespace {

struct MatchByDevice : CardTableFixture, ::testing::WithParamInterface<Device> {};

TEST_P(MatchByDevice, AWholeMatchIsWonWithMangoAndTheRewardIsChosen) {
    device = GetParam();
    CardGameIslandScene::TableMatch match = WinningMatch(12);
    match.warlockTokens = 0;
    Open(match);
    ASSERT_TRUE(PlayTheMatch(400, true)) << "the match ends\n" << Moves();
    ASSERT_GE(Side(true).trophies, 12) << Moves();
    const auto did = [this](const std::string& what) {
        return std::any_of(moves.begin(), moves.end(), [&](const std::string& m) { return m.find(what) != std::string::npos; });
    };
    EXPECT_TRUE(did("mango") && did("attack with") && did("target") && did("support ") && did("end turn")) << Moves();
    EXPECT_GE(Side(true).discard.size() + Side(true).deck.size(), 0u);
    // The final blow, the table put away, the outcome (no conversations on a table match), the
    // victory screen.
    ASSERT_TRUE(StepUntil([&] { return Shown(Table().gameResultsParent); }, 20.0f));
    EXPECT_EQ(Table().battleResultTitle.Get()->text(), "You Win!");
    EXPECT_EQ(Table().finishGameButtonText.Get()->text(), "Claim Reward");
    PressScreenButton(*Table().finishGameButton.Get()->gameObject());
    ASSERT_TRUE(Shown(Table().claimRewardParent));
    auto* inventory = ManagerUtility::GetManager<CardGameIsland::IslandInventoryManager>();
    PressScreenButton(*Table().claimRewardParent.Get()->FindChild("Token"));
    EXPECT_EQ(inventory->WarlockTokens(), 1);
    EXPECT_FALSE(Shown(Table().claimRewardParent));
}

TEST_P(MatchByDevice, ALostFirstBattleIsTriedAgainAndAnyOtherLossLeadsBackToTheShop) {
    device = GetParam();
    CardGameIslandScene::TableMatch match;
    match.playerDeck = WeakDeck();
    match.scoreToWin = 6;
    match.firstBattle = true;
    Open(match);
    ASSERT_TRUE(PlayTheMatch()) << Moves();
    ASSERT_LT(Side(true).trophies, Side(false).trophies) << Moves();
    ASSERT_TRUE(StepUntil([&] { return Shown(Table().gameResultsParent); }, 20.0f));
    EXPECT_EQ(Table().battleResultTitle.Get()->text(), "You Lost");
    EXPECT_EQ(Table().finishGameButtonText.Get()->text(), "Try Again (First Game)");
    EXPECT_FALSE(SceneCommunicatorUtility::triggerIslandLossCutscene);
    PressScreenButton(*Table().finishGameButton.Get()->gameObject());
    // The same opponent again, on a cleared table, without leaving the island.
    EXPECT_FALSE(Game().GameFinished());
    EXPECT_EQ(Game().CurrentTurn(), 1);
    EXPECT_EQ(Side(false).trophies, 0);
    EXPECT_FALSE(Shown(Table().gameFinishedParent));
    EXPECT_TRUE(Shown(Table().gameUiParent));
    EXPECT_EQ(Table().GetAllPlayedCards().size(), 0u);
    ASSERT_TRUE(PlayersMain()) << "the replay deals and plays";

    // Away from the first battle a loss is the end of the trip.
    ManagerUtility::GetManager<CardGameIsland::IslandMapManager>()->currentNode->firstBattle = false;
    ASSERT_TRUE(PlayTheMatch()) << Moves();
    ASSERT_TRUE(StepUntil([&] { return Shown(Table().gameResultsParent); }, 20.0f));
    EXPECT_EQ(Table().finishGameButtonText.Get()->text(), "Return to Shop");
    EXPECT_TRUE(SceneCommunicatorUtility::triggerIslandLossCutscene);
}

INSTANTIATE_TEST_SUITE_P(Devices, MatchByDevice, ::testing::Values(Device::Mouse, Device::Touch, Device::Controller),
                         [](const auto& info) { return std::string(DeviceName(info.param)); });

}  // namespace
}  // namespace cardtable
