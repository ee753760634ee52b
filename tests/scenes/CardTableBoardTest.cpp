// The table's own layouts and counts, on the real card table before any match: the hand's fan,
// the board's controller links, the trophy bars, the piles, and what a late step finds.
#include <cmath>

#include "CardTableFixture.h"
#include "engine/ui/RectTransform.h"
#include "game/cards/CardLibraryManager.h"
#include "game/room/WorldCardHandler.h"
#include "island/CardGameMatchRunner.h"

namespace cardtable {
namespace {

using CardGameIsland::CardList;
using CardGameIsland::CardRef;

// The table's layout code is driven directly here, with the scene loaded but no match running, so
// that positions, counts and timings can be compared with exact numbers. SetUp loads the scene and
// leaves tableMatch empty; each test then lays cards with Lay or calls the table's own methods,
// and lets Seconds run the animations. Because most calls go past the rules, a test that needs the
// rules' piles to agree with the table sets them itself. Static values such as scoreToWin outlast
// a table, and the base fixture's Reset puts them back between tests.
struct IdleTable : CardTableFixture {
    void SetUp() override {
        CardTableFixture::SetUp();
        Open(CardGameIslandScene::TableMatch{});
        CardGameIslandScene::tableMatch.reset();
    }
    // Opened without a match: the table stands empty.
    void Open(const CardGameIslandScene::TableMatch&) {
        game = std::make_unique<engine::test::HeadlessGame>(1.0f / 30.0f);
        GameScenes::RegisterAll();
        game->Start();
        // The table's scene without the island run around it, and no match at it.
        CardGameIslandScene::tableMatch = CardGameIslandScene::TableMatch{};
        // An empty TableMatch is in place only during the load call. It is cleared before the
        // first two frames run, so those frames already find a table without a match.
        engine::SceneManager::LoadScene("cardGameIsland");
        CardGameIslandScene::tableMatch.reset();
        game->Step(2);
    }
    static CardRef Card(std::int32_t id) { return CardGameIsland::CardGameMatchRunner::DeckFromIds({id}).front(); }
    static CardList Cards(std::size_t n, std::int32_t id = 0) {
        CardList cards;
        for (std::size_t i = 0; i < n; ++i) cards.push_back(Card(id));
        return cards;
    }
    // This switches the slot itself and does not go through the game manager's play methods, so no
    // rule, limit or phase is consulted. An index past the end of the row is not checked.
    void Lay(bool player, bool supports, std::size_t index, std::int32_t id = 0) {
        Row(player, supports)[index]->ToggleCardInSpot(true, Card(id));
    }
};

TEST_F(IdleTable, TheHandFansOutAHundredApartUpToNineCardsAndKeepsNineHundredBeyond) {
    struct Case {
        std::size_t cards;
        std::vector<float> x, y, angle;
    };
    // Neighbours lie 100 apart around the middle, so four cards start at -150 and five at -200.
    // The tilt steps by 10 degrees divided by the number of cards: 2.5 for four, 2 for five. Each
    // card sinks by three times its tilt, so 3.75 degrees gives -11.25. An even hand has no middle
    // card, and its inner two share one height.
    const Case cases[] = {
        {4, {-150, -50, 50, 150}, {-11.25f, -3.75f, -3.75f, -11.25f}, {3.75f, 1.25f, -1.25f, -3.75f}},
        {5, {-200, -100, 0, 100, 200}, {-12, -6, 0, -6, -12}, {4, 2, 0, -2, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards);
        // The step that follows lets the destroyed cards leave before the next hand is dealt;
        // otherwise the count asserted below could still include them.
        for (CardInHandCollider* card : Table().HandCards()) engine::Destroy(card->gameObject());
        game->Step();
        for (const auto& card : Cards(c.cards)) Table().AddCardToHand(true, card);
        Seconds(0.5f);
        const auto hand = Table().HandCards();
        ASSERT_EQ(hand.size(), c.cards);
        for (std::size_t i = 0; i < c.cards; ++i) {
            const auto* rect = hand[i]->GetComponent<engine::RectTransform>();
            EXPECT_NEAR(rect->anchoredPosition().x, c.x[i], 1e-3f);
            EXPECT_NEAR(rect->anchoredPosition().y, c.y[i], 1e-3f);
            float angle = rect->transform()->localEulerAngles().z;
            // Euler angles are read in the range 0 to 360, so a tilt of -1.25 comes back as 358.75
            // and has to be brought below zero before it is compared.
            if (angle > 180.0f) angle -= 360.0f;
            EXPECT_NEAR(angle, c.angle[i], 1e-3f);
        }
    }
    // Seven more join the five of the last case. Twelve cards at 100 each would need 1200, so the
    // width stays at 900 and the spacing falls to 900 / 12 = 75.
    for (const auto& card : Cards(7)) Table().AddCardToHand(true, card);
    Seconds(0.5f);
    const auto twelve = Table().HandCards();
    ASSERT_EQ(twelve.size(), 12u);
    EXPECT_NEAR(twelve[1]->GetComponent<engine::RectTransform>()->anchoredPosition().x -
                    twelve[0]->GetComponent<engine::RectTransform>()->anchoredPosition().x,
                75.0f, 1e-3f);
}

TEST_F(IdleTable, AHandCardTurnsTheShorterWayToItsPlace) {
    Table().AddCardToHand(true, Card(0));
    Seconds(0.5f);
    auto* rect = Table().HandCards()[0]->GetComponent<engine::RectTransform>();
    CardGameUiManager::GoalCardTransform goal;
    goal.cardTransform = rect;
    goal.startingRotation = 350.0f;
    goal.goalRotation = 5.0f;
    // The goal made by adding the card has finished by now and is replaced by a single one from
    // 350 to 5 degrees, with the timer back at zero. Half way forward is 350 + 7.5 = 357.5;
    // turning the long way back would give 177.5, far outside the tolerance.
    Table().currentCardHandGoals = {goal};
    Table().currentHandAnimationTimer = 0.0f;
    // Half way along the curve (which eases in and out over 0.35 s), the card is half way round.
    Table().AlignCardsInHand(0.175f);
    float angle = rect->transform()->localEulerAngles().z;
    EXPECT_NEAR(angle, 357.5f, 0.5f) << "forward by 15 degrees, not back by 345";
}

TEST_F(IdleTable, TheBoardsDiagonalLinksGoToTheClosestSlotInPlayInTheNextRow) {
    // The player's creatures in slots 0 and 3; supports in 1 and 2.
    Lay(true, false, 0);
    Lay(true, false, 3);
    Lay(true, true, 1);
    Lay(true, true, 2);
    Lay(false, false, 1);
    Lay(false, false, 3);
    Lay(false, true, 4);
    Table().UpdateDirectionalButtonReferences();
    // The rows run from the player's edge to the opponent's: a holds the player's supports, b the
    // player's creatures, c the opponent's creatures and d the opponent's supports. Left-up leads
    // towards d and right-down towards a. From a[2] the occupied b[0] is 2 slots away and b[3] is
    // 1, so b[3] wins; from a[1] the distances are 1 and 2, so b[0] does.
    const auto a = Row(true, true), b = Row(true, false), c = Row(false, false), d = Row(false, true);
    EXPECT_EQ(a[2]->leftUpSelectionObject.Get(), b[3]) << "distance 1 beats distance 2";
    EXPECT_EQ(a[1]->leftUpSelectionObject.Get(), b[0]);
    EXPECT_EQ(b[3]->leftUpSelectionObject.Get(), c[3]);
    EXPECT_EQ(b[0]->rightDownSelectionObject.Get(), a[1]);
    EXPECT_EQ(c[3]->rightDownSelectionObject.Get(), b[3]);
    // The face-down support in d[4] is in play but cannot be reached from below, although its own
    // link down to c[3] works.
    EXPECT_EQ(c[1]->leftUpSelectionObject.Get(), nullptr) << "no opponent support is revealed";
    EXPECT_EQ(d[4]->rightDownSelectionObject.Get(), c[3]);
    EXPECT_TRUE(b[1]->skipOver);
    EXPECT_FALSE(b[0]->skipOver);
    EXPECT_TRUE(d[0]->skipOver);
    // Equal distances: the lower index. A revealed support of the opponent can be reached.
    EXPECT_EQ(CardGameUiManager::GetClosestCardInAdjacentRow(c, 2), c[1]);
    // From index 4, slot 2 is two away and slot 1 is three. The call above it had c[1] and c[3]
    // both one away from index 2.
    EXPECT_EQ(CardGameUiManager::GetClosestCardInAdjacentRow(a, 4), a[2]);
    d[4]->RevealSupportCard();
    // The links are worked out again after each change to the board, before they are read.
    Table().UpdateDirectionalButtonReferences();
    EXPECT_EQ(c[1]->leftUpSelectionObject.Get(), d[4]);
    EXPECT_FALSE(d[4]->skipOver);
    // With the player's creature row empty, the link from the supports jumps over it to the
    // opponent's creatures, where c[1] lies straight ahead. The helper looks at just the row it is
    // given, so for an empty row it returns null.
    for (auto* slot : b) slot->ToggleCardInSpot(false, nullptr);
    Table().UpdateDirectionalButtonReferences();
    EXPECT_EQ(a[1]->leftUpSelectionObject.Get(), c[1]) << "no creature of its own: the opponent's";
    EXPECT_EQ(CardGameUiManager::GetClosestCardInAdjacentRow(b, 2), nullptr);
}

TEST_F(IdleTable, TheTrophyCountRisesAStepEveryFifthOfASecondFromASecondAfterTheWin) {
    Table().ResetTrophyUi();
    auto& side = Table().playerUiElements;
    Table().UpdateTrophyUi(true, 7);
    EXPECT_TRUE(Shown(side.trophyDelta));
    EXPECT_EQ(side.trophyDelta.Get()->GetComponentInChildren<engine::Text>(true)->text(), "+7");
    // The waits add up to readings at about 0.95, 1.25, 1.85, 2.45 and 3.15 s. Counting starts at
    // 1 s and step n lands at 1 + 0.2n: the first at 1.2 s, the fourth at 1.8 s and the seventh at
    // 2.4 s. The readings fall between steps, so a frame's rounding does not change the result.
    Seconds(0.95f);
    EXPECT_EQ(side.currentTrophies, 0);
    Seconds(0.3f);
    EXPECT_EQ(side.currentTrophies, 1);
    Seconds(0.6f);
    EXPECT_EQ(side.currentTrophies, 4);
    Seconds(0.6f);
    EXPECT_EQ(side.currentTrophies, 7) << "2.4 s after the win";
    EXPECT_EQ(side.trophiesAnimatedSoFar, 7);
    EXPECT_TRUE(Shown(side.trophyDelta));
    Seconds(0.7f);
    EXPECT_FALSE(Shown(side.trophyDelta)) << "gone at 3 s";
    EXPECT_EQ(side.currentTrophies, 7);
    EXPECT_EQ(side.trophyTextPosition.Get()->GetComponentInChildren<engine::Text>(true)->text(), "7");
}

TEST_F(IdleTable, TheTrophyBarIsAFractionOfTheScoreToWinAndAScoreOfNothingIsRefused) {
    auto& side = Table().playerUiElements;
    side.SetTrophies(0);
    const float max = side.trophyBarMaxWidth;
    ASSERT_GT(max, CardGameUiManager::CardGamePlayerUiElements::kEmptyBarWidth);
    const auto width = [&] { return side.trophyBar.Get()->sizeDelta().x; };
    CardGameManager::scoreToWin = 20;
    EXPECT_FLOAT_EQ(width(), 440.0f);
    // The width runs from 440 when empty to the full width, in proportion to trophies over
    // scoreToWin. The label follows the same fraction, so at 10 of 20 it stands midway between its
    // two end positions. At 25 of 20 the fraction would be 1.25, and the bar is held at 1.
    side.SetTrophies(10);
    EXPECT_FLOAT_EQ(width(), 440.0f + (max - 440.0f) * 0.5f) << "10 of 20 is half";
    const float textAtHalf = side.trophyTextPosition.Get()->transform()->localPosition().x;
    EXPECT_FLOAT_EQ(textAtHalf, (side.trophyTextMin.x + side.trophyTextMax.x) * 0.5f);
    side.SetTrophies(25);
    EXPECT_FLOAT_EQ(width(), max) << "past the score the bar stays full";
    CardGameManager::scoreToWin = 0;
    // A score to win of zero leaves the fraction without a value, so the call must throw instead
    // of setting a width. The static score is put back right after.
    EXPECT_THROW(side.SetTrophies(3), std::invalid_argument);
    CardGameManager::scoreToWin = 20;
}

TEST_F(IdleTable, TheDeckStacksTopCardHighestAndItsShadowGoesWithTheLastDraw) {
    auto& side = Table().playerUiElements;
    engine::GameObject* deck = side.deckParent.Get();
    const CardList cards = Cards(20, 34);
    Side(true).deck = cards;
    Table().CreateDeck(true, cards);
    ASSERT_EQ(deck->childCount(), 21u) << "the template and the twenty";
    const float base = deck->GetChild(0)->transform()->localPosition().y;
    // Child 0 is the template and children 1 to 20 are the cards, laid from the last of the list
    // to the first, so the top card is the last child. Twenty cards make nineteen steps of 0.012,
    // a rise of 0.228.
    EXPECT_NEAR(deck->GetChild(20)->transform()->localPosition().y - base, 19 * 0.012f, 1e-5f);
    EXPECT_TRUE(CardGameIsland::CardPileUtility::SameCard(
        deck->GetChild(20)->GetComponentInChildren<WorldCardHandler>(true)->GetPhysicalCard(), cards.front()))
        << "the top of the deck lies highest";
    EXPECT_TRUE(Shown(side.deckShadow));
    EXPECT_EQ(side.deckCount.Get()->text(), "x20");

    // Two left: drawn 0.2 s apart, each in the hand half a second after it leaves the pile.
    const CardList two(cards.begin(), cards.begin() + 2);
    Table().CreateDeck(true, two);
    // DrawCards is called on the table alone, so the rules' deck is emptied by hand to match a
    // deck whose last two cards have been drawn.
    Side(true).deck.clear();
    Table().DrawCards(true, two);
    game->Step();
    EXPECT_TRUE(Shown(side.deckShadow)) << "one card still lies there";
    // One frame and 0.25 s bring the clock to about 0.28 s: the second card left at 0.2 s, yet the
    // first is not due in the hand until 0.5 s. The later readings, at about 0.58 and 0.78 s, fall
    // just after the arrivals at 0.5 and 0.7 s.
    Seconds(0.25f);
    EXPECT_FALSE(Shown(side.deckShadow)) << "the last card has left the pile";
    EXPECT_EQ(side.deckCount.Get()->text(), "x0");
    EXPECT_EQ(Table().HandCards().size(), 0u);
    Seconds(0.3f);  // a delayed step runs in the frame after it falls due
    EXPECT_EQ(Table().HandCards().size(), 1u) << "half a second after the first left";
    Seconds(0.2f);
    EXPECT_EQ(Table().HandCards().size(), 2u);
}

TEST_F(IdleTable, AFlyingCardLandsAboveThoseAlreadyOnItsPile) {
    auto& side = Table().playerUiElements;
    engine::GameObject* discard = side.discardParent.Get();
    const engine::Vector3 from(0, 1, -3);
    for (const auto& card : Cards(9)) Table().AnimateDiscardedCard(card, side, from);
    const CardRef tenth = Card(2);
    Table().AnimateDiscardedCard(tenth, side, from);
    Seconds(1.0f);
    engine::GameObject* landed = discard->GetChild(discard->childCount() - 1);
    // Nine cards and the template make ten children already on the pile, each worth 0.03, so the
    // tenth card comes to rest 0.3 above the pile's origin.
    EXPECT_NEAR(landed->transform()->position().y - discard->transform()->position().y, 0.03f * 10, 1e-4f)
        << "the template counts as one";
    Table().ClearDiscard(true);
    game->Step();
    EXPECT_EQ(discard->childCount(), 1u) << "the template stays";
}

TEST_F(IdleTable, AStepThatComesAfterItsCardLeftTheTableFindsNothingToDo) {
    Lay(false, false, 0, 34);
    // The reference is taken while the slot still holds the card, because the calls below go on
    // naming it after the slot has been emptied.
    const CardRef won = Row(false, false)[0]->card;
    Table().AnimateCardsToTrophy(true, {won});
    Seconds(0.5f);
    // The card is swept from the table before its trophy flight starts.
    Table().DiscardCardFromBoard(won, false);
    // A new card is laid while the old flight is still pending, so a late step that picked some
    // occupied slot instead of looking for its own card would show up here.
    Lay(false, false, 1, 2);
    Seconds(2.0f);
    engine::GameObject* trophies = Table().playerUiElements.trophyParent.Get();
    EXPECT_EQ(trophies->childCount(), 1u) << "no trophy card flew";
    EXPECT_TRUE(Row(false, false)[1]->cardInSpot) << "another slot is left alone";
    // Presenting a card that is no longer in play changes nothing.
    Table().ToggleCardExhausted(won, true);
    Table().ShowAttackMarker(won, true);
    Table().SupportAddedToBattle({won, CardBattleManager::CardBattleSupportType::AddPower}, true);
    Table().PlaySwordAnimation(won);
    for (auto* slot : Row(false, false)) {
        EXPECT_FALSE(slot->exhausted);
        EXPECT_FALSE(Shown(slot->friendlyAttackingIndicator));
    }
}

TEST_F(IdleTable, AHandCardThatGoesWhileLookedAtLeavesNothingPointingAtIt) {
    const CardList cards = Cards(3);
    for (const auto& card : cards) Table().AddCardToHand(true, card);
    Seconds(0.5f);
    CardInHandCollider* looked = Table().HandCards()[1];
    Table().AddCardToFocus(*Table().HandCards()[0]);
    Table().AddCardToFocus(*looked);
    Table().FocusHandCard(*looked);
    ASSERT_TRUE(Shown(Table().hoverCard));
    // The card being removed is the one shown enlarged and also one of two in the focus list, so
    // the current focus, the last focus, the list and the hover card all have to let go of it.
    // From here on the test uses looked for comparison and no longer reads through it.
    Table().RemoveCardFromHand(true, looked->Card());
    EXPECT_EQ(Table().CurrentlyFocussedCard(), nullptr);
    EXPECT_EQ(Table().lastFocussedCard.Get(), nullptr);
    EXPECT_FALSE(Shown(Table().hoverCard));
    for (const auto& ref : Table().currentlyFocussedCards) EXPECT_FALSE(ref.Is(looked));
    Seconds(0.5f);  // the frames' hand checks and the new fan run over what is left
    EXPECT_EQ(Table().HandCards().size(), 2u);
    EXPECT_EQ(Table().currentCardHandGoals.size(), 2u);
    EXPECT_EQ(Table().GetCardInHandToFocus(), Table().HandCards()[0]);
}

TEST_F(IdleTable, TheArenasBonusIsOnTheStickerAndTheSupportPopupSaysWhatTakingAnAbilityDoes) {
    // Card 0: power 2, ability 0. Card 18: blue, ability 0. Card 19: blue, ability 2.
    Game().currentModifierAbility = CardLibraryManager::GetAbilityById(0);
    // Card 0 has the arena's ability and power 2, so the bonus would bring it to 2 - 3 = -1; the
    // slot shows 1 instead.
    Game().currentModifierAmount = -3;
    Lay(true, false, 0, 0);
    EXPECT_EQ(Row(true, false)[0]->ArenaPowerOverride(), 1) << "never below 1";
    EXPECT_EQ(Row(true, false)[0]->powerStickerText.Get()->text(), "1");
    const auto sticker = [](PlayingCardHandler* slot) {
        return Shown(engine::Ref<engine::GameObject>(slot->powerStickerText.Get()->transform()->parent()->gameObject()));
    };
    EXPECT_TRUE(sticker(Row(true, false)[0]));
    // A support lies face down, its sticker with its face, until it is turned up.
    Lay(false, true, 0, 0);
    EXPECT_FALSE(sticker(Row(false, true)[0])) << "the face-down card tells nothing";
    Row(false, true)[0]->RevealSupportCard();
    EXPECT_TRUE(sticker(Row(false, true)[0]));

    const auto note = [this] { return Table().supportAbilityWithModText.Get()->text(); };
    const auto noteShown = [this] { return Shown(engine::Ref<engine::GameObject>(Table().supportAbilityWithModText.Get()->gameObject())); };
    Game().currentModifierAmount = 3;
    // A support of the arena's ability for a creature of another: taking it gains the bonus.
    Battle().playerBattleState = CardBattleManager::CardBattleState(Card(19), std::make_shared<CardBattleManager::SupportList>());
    Table().FillSupportPopup(Card(18));
    EXPECT_TRUE(noteShown());
    EXPECT_EQ(note(), "(+3 Power)");
    Game().currentModifierAmount = -3;
    Table().FillSupportPopup(Card(18));
    EXPECT_EQ(note(), "(-3 Power)");
    // Taking another ability away from a creature that fights with the arena's loses it.
    Game().currentModifierAmount = 3;
    // Now the creature has the arena's ability and the support does not. Taking the support's
    // ability gives up the +3, so the note turns the sign round to -3.
    Battle().playerBattleState = CardBattleManager::CardBattleState(Card(18), std::make_shared<CardBattleManager::SupportList>());
    Table().FillSupportPopup(Card(19));
    EXPECT_EQ(note(), "(-3 Power)");
    // Neither ability the arena's: no note.
    Game().currentModifierAbility = CardLibraryManager::GetAbilityById(5);
    Table().FillSupportPopup(Card(19));
    EXPECT_FALSE(noteShown());
    // The line for using the support as power is filled in whether or not the note about its
    // ability is shown.
    EXPECT_EQ(Table().selectSupportPowerText.Get()->text(), "+2 Power");
}

}  // namespace
}  // namespace cardtable
