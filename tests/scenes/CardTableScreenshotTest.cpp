// The card table as the player sees it, drawn offscreen at 1280 x 720 into the test output folder.
#include "CardTableFixture.h"

namespace cardtable {
namespace {

struct TableScreenshots : CardTableFixture {
    void OpenDrawn(CardGameIslandScene::TableMatch match) { Open(match, true); }
};

TEST_F(TableScreenshots, TheOpeningABannerMidRevealAndMango) {
    CardGameIslandScene::TableMatch match;
    match.playerDeck = StrongDeck();
    match.modifierAbility = 1;
    OpenDrawn(match);
    ASSERT_TRUE(PlayersMain());
    // The pointer rests on a hand card: it stands enlarged over the fan.
    PointerMove(ScreenOfUi(*Table().HandCards()[1]->gameObject()));
    Seconds(0.5f);
    EXPECT_TRUE(Shown(Table().hoverCard));
    Shoot("card-table-opening.png");

    PlayFromHand(0, true);
    PlayFromHand(0, true);
    PlayFromHand(0, false);
    PressScreenButton(*Table().nextPhaseButton.Get());
    ASSERT_TRUE(StepUntil([&] { return Battle().CurrentBattleState() == Stage::WaitingForPlayerToPickAttackingCreature &&
                                       Shown(Table().nextPhaseButton); }, 5.0f));
    ChooseSlot(*Row(true, false)[0]);
    PlayingCardHandler* target = nullptr;
    for (auto* slot : Row(false, false))
        if (slot->cardInSpot) target = slot;
    ASSERT_NE(target, nullptr);
    ChooseSlot(*target);
    PointerMove({640, 100});  // off the table, so no card preview stands over the banner
    // 1.2 s in: the ability and the power markers are up, the overall ones still to come.
    Seconds(1.2f);
    EXPECT_TRUE(Shown(Table().battleInfoDisplayParent));
    Shoot("card-table-battle-banner.png");

    // The battles of this turn are fought; the player's next turn comes.
    ASSERT_TRUE(StepUntil([&] {
        if (Game().CurrentTurn() == 2 && Game().PlayersTurn() && Game().CurrentGameState() == Phase::MainPhase) return true;
        if (Game().CurrentGameState() == Phase::Battle && Table().PlayerCanInteract() && Steady()) PlayOneMove();
        return false;
    }, 120.0f)) << Moves();
    ASSERT_TRUE(PlayersMain());
    Seconds(1.5f);  // the turn's announcement has gone
    PressScreenButton(*Table().mangoButtonParent.Get());
    Tap(ScreenOfUi(*Table().HandCards()[0]->gameObject()));
    Seconds(0.3f);
    EXPECT_TRUE(Table().InMangoMode());
    Shoot("card-table-mango.png");
}

TEST_F(TableScreenshots, TheVictoryWithItsRewardChoiceAndTheLoss) {
    OpenDrawn(WinningMatch(8));
    ASSERT_TRUE(PlayTheMatch()) << Moves();
    ASSERT_GT(Side(true).trophies, Side(false).trophies) << Moves();
    ASSERT_TRUE(StepUntil([&] { return Shown(Table().gameResultsParent); }, 20.0f));
    Shoot("card-table-victory.png");
    PressScreenButton(*Table().finishGameButton.Get()->gameObject());
    Seconds(0.3f);
    Shoot("card-table-reward.png");
}

TEST_F(TableScreenshots, TheLoss) {
    CardGameIslandScene::TableMatch match;
    match.playerDeck = WeakDeck();
    match.scoreToWin = 6;
    OpenDrawn(match);
    ASSERT_TRUE(PlayTheMatch()) << Moves();
    ASSERT_TRUE(StepUntil([&] { return Shown(Table().gameResultsParent); }, 20.0f));
    Shoot("card-table-loss.png");
}

}  // namespace
}  // namespace cardtable
