// The table's gestures and buttons at the real card table: a mouse and a finger picking a card up,
// the controller's shoulder and trigger, the first turn of the first battle, the rules button,
// and the timeline of a match's end.
#include "CardTableFixture.h"

#include "engine/render/ParticleSystem.h"
#include "island/CardGameDropArea.h"
#include "island/CardGameMatchRunner.h"
#include "island/IslandMapManager.h"
#include "island/IslandNodeCollider.h"

namespace cardtable {
namespace {

// The real input path is exercised here from gesture to rule: simulated mouse, touch or controller
// input goes in, and both the table's objects and the rules' piles are checked afterwards.
// OpenAtMain stores the device before opening the match, because Open takes up the controller only
// when that device is already chosen, and then waits for the player's Main phase. Input is seen
// when a frame runs, so gestures are separated by short steps. The last test uses the base fixture
// and plays a whole short match before it measures the ending.
struct PointerFixture : CardTableFixture {
    void OpenAtMain(Device d) {
        device = d;
        Open(WinningMatch(20));
        ASSERT_TRUE(PlayersMain());
    }
};

TEST_F(PointerFixture, AMousePressPicksTheCardUpAtOnceAndAFingerOnlyBySwipingUpOutOfTheHand) {
    OpenAtMain(Device::Mouse);
    engine::Vector2 at = ScreenOfUi(*Table().HandCards()[0]->gameObject());
    PointerMove(at);
    game->Step(3);
    PointerDown(at);
    game->Step(2);
    EXPECT_TRUE(Table().IsCurrentlyDraggingCard()) << "pressed, not yet moved";
    EXPECT_FALSE(Shown(Table().playerUiElements.handUiParent)) << "the hand steps aside during a drag";
    EXPECT_TRUE(Shown(Table().creatureDropAreaHighlight));
    // Let go away from both areas: back into the hand, at its end.
    const CardGameIsland::CardRef dragged = Table().CurrentlyDraggingCard();
    // Away from both drop areas the release plays nothing. The card is kept by reference
    // beforehand, since it returns at the back of the hand and not at the index it was taken from.
    Glide(at, {640, 700}, 6);
    PointerUp();
    game->Step(4);
    EXPECT_FALSE(Table().IsCurrentlyDraggingCard());
    ASSERT_FALSE(Side(true).hand.empty());
    EXPECT_TRUE(CardGameIsland::CardPileUtility::SameCard(Side(true).hand.back(), dragged));
    EXPECT_TRUE(Side(true).creatures.empty() && Side(true).supports.empty());
}

TEST_F(PointerFixture, AFingerSlidingAlongTheFanOnlyLooksAndSwipingUpTakesTheCard) {
    OpenAtMain(Device::Touch);
    const engine::Vector2 at = ScreenOfUi(*Table().HandCards()[0]->gameObject());
    PointerDown(at);
    game->Step(3);
    EXPECT_FALSE(Table().IsCurrentlyDraggingCard()) << "a touch alone picks nothing up";
    // The finger first travels 420 sideways, 42 a frame, and then 320 upwards from where it
    // stopped. Both moves belong to one touch, so the direction out of the hand, and not the
    // distance covered, decides when the card is picked up.
    Glide(at, at + engine::Vector2(420, 0), 10);
    EXPECT_FALSE(Table().IsCurrentlyDraggingCard()) << "sideways along the fan";
    EXPECT_NE(Table().CurrentlyFocussedCard(), nullptr) << "it looks at the card under the finger";
    const engine::Vector2 there = at + engine::Vector2(420, 0);
    Glide(there, there + engine::Vector2(0, 320), 10);
    EXPECT_TRUE(Table().IsCurrentlyDraggingCard()) << "up out of the hand";
    Glide(there + engine::Vector2(0, 320), DropPoint(true), 10);
    PointerUp();
    game->Step(4);
    EXPECT_EQ(Side(true).creatures.size(), 1u);
}

TEST_F(PointerFixture, TheFirstTurnOfTheFirstBattleHasItsLimitsAndASupportPlayedLastLetsThePlayerOn) {
    device = Device::Mouse;
    CardGameIslandScene::TableMatch match = WinningMatch(20);
    // The flag has to be set before Open, which takes the match by value and loads the scene from
    // it.
    match.firstBattle = true;
    Open(match);
    EXPECT_TRUE(StepUntil([&] { return Shown(Table().firstTurnWinningTip); }, 8.0f))
        << "shown in the opponent's phases of the first turn";
    EXPECT_FALSE(Game().PlayersTurn());
    ASSERT_TRUE(PlayersMain());
    EXPECT_FALSE(Shown(Table().firstTurnWinningTip));
    EXPECT_FALSE(Shown(Table().legendaryButtonParent));
    EXPECT_FALSE(Shown(Table().mangoButtonParent));
    EXPECT_FALSE(Table().viewRulesButton.Get()->gameObject()->activeSelf());
    PlayFromHand(0, true);
    Seconds(0.2f);
    EXPECT_FALSE(Shown(Table().nextPhaseButton)) << "a creature alone is not enough on the first turn";
    // Index 0 again: the creature has left the hand, so the next card now stands first.
    PlayFromHand(0, false);
    Seconds(0.2f);
    EXPECT_TRUE(Shown(Table().nextPhaseButton)) << "the support completes the first turn's plays";
}

TEST_F(PointerFixture, AButtonThatChangesItsLabelUnderAStillPointerCanBeClickedAgain) {
    OpenAtMain(Device::Mouse);
    PlayFromHand(0, true);
    ASSERT_TRUE(StepUntil([&] { return Shown(Table().nextPhaseButton); }, 3.0f));
    const engine::Rect r = Table().nextPhaseButton.Get()->GetComponent<engine::RectTransform>()->worldRect();
    // The centre of the button is worked out once and used for both clicks, so the second press
    // arrives with no pointer movement that could make the button notice the pointer anew.
    const engine::Vector2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    Tap(at);
    ASSERT_EQ(Game().CurrentGameState(), Phase::Battle);
    EXPECT_EQ(Table().nextPhaseButtonText.Get()->text(), "End Turn");
    // The pointer has not moved: "Combat Phase" became "End Turn" under it.
    PointerDown(at);
    game->Step(3);
    PointerUp();
    game->Step(3);
    EXPECT_EQ(Game().CurrentGameState(), Phase::EndPhase);
}

TEST_F(PointerFixture, AFullAreaSaysSoAndItsCardGoesBackToTheHand) {
    OpenAtMain(Device::Mouse);
    for (auto* slot : Row(true, false))
        if (!slot->cardInSpot) {
            // The card is copied out of the hand before it is played, because playing it changes
            // the list it came from. These plays go straight to the rules and need no gestures.
            const auto card = Side(true).hand.back();
            Game().PlayCardToCreatures(true, card);
        }
    // The hand refilled for the sixth: the rules' own hand and the table's.
    Game().AddCardToHand(true, CardGameIsland::CardGameMatchRunner::DeckFromIds({34}).front());
    Seconds(0.5f);
    ASSERT_EQ(Side(true).creatures.size(), 5u);
    // The count is taken after the refill and before the drag, so an equal count at the end shows
    // that the refused card came back.
    const std::size_t hand = Side(true).hand.size();
    const engine::Vector2 at = ScreenOfUi(*Table().HandCards()[0]->gameObject());
    PointerMove(at);
    game->Step(3);
    PointerDown(at);
    game->Step(2);
    Glide(at, DropPoint(true), 12);
    auto* area = Table().CreatureDropArea();
    EXPECT_TRUE(Shown(area->noSpaceIndicator));
    EXPECT_FALSE(Shown(area->areaHoverIndicator));
    PointerUp();
    game->Step(6);
    EXPECT_EQ(Side(true).creatures.size(), 5u) << "a sixth creature is refused";
    EXPECT_EQ(Side(true).hand.size(), hand);
    EXPECT_FALSE(Shown(area->noSpaceIndicator));
}

TEST_F(PointerFixture, WithNoCreatureTheEndOfTurnCountsOneCardAndDrawsIt) {
    OpenAtMain(Device::Mouse);
    const std::size_t hand = Side(true).hand.size();
    // Two calls lead from the Main phase through Battle to the End phase without a card being
    // played. The draw starts at one and grows with the colours of the player's creatures; with
    // none on the board it still reads 1 a second later, and the hand grows by exactly one.
    Game().NextGameState();
    Game().NextGameState();
    ASSERT_EQ(Game().CurrentGameState(), Phase::EndPhase);
    ASSERT_TRUE(StepUntil([&] { return Shown(Table().drawCardsParent); }, 3.0f));
    EXPECT_EQ(Table().drawCardsText.Get()->GetComponentInChildren<engine::Text>(true)->text(), "1");
    Seconds(1.0f);
    EXPECT_EQ(Table().drawCardsText.Get()->GetComponentInChildren<engine::Text>(true)->text(), "1") << "no further colour";
    ASSERT_TRUE(StepUntil([&] { return !Shown(Table().drawCardsParent); }, 3.0f));
    EXPECT_EQ(Side(true).hand.size(), hand + 1);
}

TEST_F(PointerFixture, TheControllersShoulderLooksAtTheBoardInTheMainPhaseAndNotInABattle) {
    OpenAtMain(Device::Controller);
    PlayFromHand(0, true);
    Seconds(0.3f);
    // The second card is focused rather than the first, so that going back to the start of the
    // hand would not pass for going back to the card last looked at.
    auto* handCard = Table().HandCards()[1];
    Controller().SetFocusForDirectionalEvents(handCard);
    game->Step(2);
    ASSERT_TRUE(Shown(Table().triggerFocusUi)) << "the hint says the shoulder shows the board";
    // The button is held by hand instead of through Press, because the board is looked at only
    // while the shoulder is down and the focus has to be read before the release.
    game->input().SetButton(engine::ActionButton::RightShoulderButton, true);
    game->Step(2);
    EXPECT_EQ(Focused(), Row(true, false)[0]) << "the player's first creature";
    EXPECT_FALSE(Shown(Table().triggerFocusUi));
    game->input().SetButton(engine::ActionButton::RightShoulderButton, false);
    game->Step(3);
    EXPECT_EQ(Focused(), handCard) << "back to the hand card last looked at";

    PressScreenButton(*Table().nextPhaseButton.Get());
    ASSERT_EQ(Game().CurrentGameState(), Phase::Battle);
    // The focus is compared with what it was when the battle began, whatever that is, so the check
    // does not depend on where the phase change put it.
    auto* before = Focused();
    Press(engine::ActionButton::RightShoulderButton);
    EXPECT_EQ(Focused(), before) << "in a battle the shoulder does nothing";
    EXPECT_FALSE(Shown(Table().triggerFocusUi));
}

TEST_F(PointerFixture, TheRulesButtonComesBackOnlyWhereTheMomentOffersIt) {
    OpenAtMain(Device::Controller);
    auto* rules = Table().viewRulesButton.Get()->gameObject();
    ASSERT_TRUE(rules->activeSelf());
    Press(engine::ActionButton::RightTrigger);
    EXPECT_FALSE(rules->activeSelf()) << "opened and put away";
    Seconds(2.2f);
    EXPECT_TRUE(rules->activeSelf()) << "back in the Main phase";
    Press(engine::ActionButton::RightTrigger);
    // The turn moves on to its End phase before the button's two seconds are up.
    PlayFromHand(0, true);
    PressScreenButton(*Table().nextPhaseButton.Get());
    ASSERT_TRUE(StepUntil([&] { return Shown(Table().nextPhaseButton); }, 3.0f));
    PressScreenButton(*Table().nextPhaseButton.Get());
    ASSERT_EQ(Game().CurrentGameState(), Phase::EndPhase);
    Seconds(2.2f);
    EXPECT_FALSE(rules->activeSelf()) << "the End phase offers no rules book";
}

TEST_F(CardTableFixture, AWonMatchEndsOnTheFinalBlowsTimelineAndTheFinalBattleSlimesNobody) {
    CardGameIslandScene::TableMatch match = WinningMatch(4);
    match.finalBattle = true;
    Open(match);
    // Played up to the battle that ends the match.
    ASSERT_TRUE(StepUntil([&] {
        // The condition itself plays the match: whenever the table is settled it makes one move,
        // which steps the game further. StepUntil asks the condition once more after it stops, so
        // the check for a finished game also keeps a move from being made after the end.
        if (!Game().GameFinished() && Table().PlayerCanInteract() && Steady()) PlayOneMove();
        return Game().GameFinished();
    }, 300.0f)) << Moves();
    ASSERT_GT(Side(true).trophies, Side(false).trophies);
    EXPECT_TRUE(Shown(Table().finalBlowParent));
    EXPECT_TRUE(Shown(Table().playerUiElements.finalBlowPortrait));
    EXPECT_FALSE(Shown(Table().opponentUiElements.finalBlowPortrait));
    // The waits add up from the final blow: 3.7 and 3.9 s lie on either side of the change at 3.8
    // s, 6.1 s reads the final count, and 8.7 and 9.1 s lie on either side of the outcome at 8.8
    // s. Changing one wait shifts all the later readings.
    Seconds(3.7f);
    EXPECT_TRUE(Shown(Table().gameUiParent));
    Seconds(0.2f);
    EXPECT_FALSE(Shown(Table().finalBlowParent));
    EXPECT_FALSE(Shown(Table().gameUiParent)) << "the table's screen goes at 3.8 s";
    EXPECT_TRUE(Table().HandCards().empty());
    Seconds(2.2f);
    EXPECT_EQ(Table().finalPlayerTrophies.Get()->text(), std::to_string(Side(true).trophies));
    EXPECT_FALSE(Table().opponentUiElements.slime.Get()->isPlaying()) << "no slime on the island's final battle";
    Seconds(2.6f);
    EXPECT_FALSE(Shown(Table().gameResultsParent));
    Seconds(0.4f);
    EXPECT_TRUE(Shown(Table().gameResultsParent)) << "the outcome at 8.8 s";
}

}  // namespace
}  // namespace cardtable
