// The battle stages at the real card table: what each stage offers, where the controller's focus
// goes, which slots may be chosen, and the player's ways through a battle.
#include "CardTableFixture.h"

#include "game/core/LocalisationUtility.h"

namespace cardtable {
namespace {

// The player's first Battle phase, with two creatures and a support of their colour in play and
// the opponent's first plays on its side; a controller in the player's hands.
struct StagesFixture : CardTableFixture {
    // The asserts make the starting board a precondition: a fatal failure here keeps the test body
    // from running. Index 0 is played three times because the hand closes up after each card,
    // giving two creatures and then one support. The opponent must already have a creature, since
    // the tests name one as their target.
    void SetUp() override {
        CardTableFixture::SetUp();
        device = Device::Controller;
        Open(WinningMatch(20));
        ASSERT_TRUE(PlayersMain());
        PlayFromHand(0, true);
        PlayFromHand(0, true);
        PlayFromHand(0, false);
        ASSERT_EQ(Side(true).creatures.size(), 2u);
        ASSERT_EQ(Side(true).supports.size(), 1u);
        ASSERT_FALSE(Side(false).creatures.empty());
        PressScreenButton(*Table().nextPhaseButton.Get());
        ASSERT_EQ(Game().CurrentGameState(), Phase::Battle);
        game->Step(3);
    }
    std::string NextLabel() { return Table().nextPhaseButtonText.Get()->text(); }
    // Walks the row in slot order and gives the first slot holding a card, or null for an empty
    // row. The tests use the result without a null check, relying on the board that SetUp
    // asserted.
    PlayingCardHandler* FirstInPlay(bool player, bool supports) {
        for (auto* slot : Row(player, supports))
            if (slot->cardInSpot) return slot;
        return nullptr;
    }
};

TEST_F(StagesFixture, EachStageOffersItsButtonsAndPutsTheFocusWhereTheChoiceIs) {
    // Within this test the name hides the fixture's Row() helper, so slots are reached through
    // FirstInPlay instead.
    struct Row {
        Stage stage;
        bool pass, next;
        const char* label;
        // Where the focus goes: 0 own creature, 1 opponent creature, 2 own support, -1 stays.
        int focus;
        bool interact;
    };
    // The label is compared even where the button is hidden. For the support stage, for example,
    // pass is shown, next is not, the text must still read "Next", and the focus must be on the
    // player's support.
    const Row rows[] = {
        {Stage::WaitingForPlayerToPickAttackingCreature, false, true, "End Turn", 0, true},
        {Stage::WaitingForPlayerToPickOpponentCreature, false, false, "Next", 1, true},
        {Stage::WaitingForPlayerToPickSupport, true, false, "Next", 2, true},
        {Stage::WaitingForOpponentToPickSupport, false, false, "Next", -1, false},
        {Stage::WaitingForOpponentToPickAttackingCreature, false, false, "Next", -1, false},
        {Stage::WaitingForOpponentToPickPlayerCreature, false, false, "Next", -1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.stage));
        // The focus is put back on a hand card, or cleared if the hand is empty, before each
        // stage. Otherwise a focus left by the previous row could pass for one the new stage had
        // set. What is focused now is also what a row with -1 expects to find afterwards.
        Controller().SetFocusForDirectionalEvents(Table().HandCards().empty() ? nullptr : Table().HandCards()[0]);
        auto* before = Focused();
        Table().SetCurrentBattleState(row.stage);
        game->Step();
        EXPECT_EQ(Shown(Table().passBattleButton), row.pass);
        EXPECT_EQ(Shown(Table().nextPhaseButton), row.next);
        EXPECT_EQ(NextLabel(), row.label);
        EXPECT_EQ(Table().PlayerCanInteract(), row.interact);
        EXPECT_EQ(Shown(Table().interactionGreyOut), !row.interact);
        const DirectionalSelectableForController* expected =
            row.focus == 0 ? FirstInPlay(true, false)
                           : row.focus == 1 ? FirstInPlay(false, false) : row.focus == 2 ? FirstInPlay(true, true) : before;
        EXPECT_EQ(Focused(), expected);
        // The rules book is not offered while the opponent is the one to choose.
        const bool opponentChooses = !row.interact;
        EXPECT_EQ(Table().viewRulesButton.Get()->gameObject()->activeSelf(), !opponentChooses);
    }
    // No step runs between this call and the check, so the hand has to be hidden by the stage
    // change itself.
    Table().SetCurrentBattleState(Stage::WaitingForOpponentToPickSupport);
    EXPECT_FALSE(Shown(Table().playerUiElements.handUiParent)) << "the opponent's answer hides the hand";
}

TEST_F(StagesFixture, OnlyTheSlotsOfTheStagesChoiceMayBeChosen) {
    const auto selectable = [this](bool player, bool supports) {
        int n = 0;
        for (auto* slot : Row(player, supports)) n += slot->Selectable();
        return n;
    };
    ASSERT_EQ(Battle().CurrentBattleState(), Stage::WaitingForPlayerToPickAttackingCreature);
    EXPECT_EQ(selectable(true, false), 2);
    // The counts cannot be negative, so a sum of 0 means that none of the three other rows offers
    // a slot.
    EXPECT_EQ(selectable(false, false) + selectable(true, true) + selectable(false, true), 0);
    // An exhausted creature is not offered, and choosing it changes nothing.
    PlayingCardHandler& tired = *Row(true, false)[1];
    // The battle is told of the exhaustion first and the table's selectables are refreshed after
    // it, which brings the count from 2 to 1.
    Battle().ToggleCardExhausted(tired.card, true);
    Table().UpdatePlayedCardSelectables(false);
    EXPECT_EQ(selectable(true, false), 1);
    // Calls the table's handler directly instead of going through the controller, so the refusal
    // is tested in the handler and not just in what the input can reach.
    Table().CardSelected(tired);
    EXPECT_EQ(Battle().CurrentBattleState(), Stage::WaitingForPlayerToPickAttackingCreature);
    EXPECT_FALSE(Shown(Table().cancelButton));
    EXPECT_FALSE(Shown(tired.friendlyAttackingIndicator));

    // Slot 0 is the attacker because slot 1 was exhausted above. Once it is chosen the choice
    // passes to the other side: no own creature is selectable and every opposing one is.
    ChooseSlot(*Row(true, false)[0]);
    ASSERT_EQ(Battle().CurrentBattleState(), Stage::WaitingForPlayerToPickOpponentCreature);
    EXPECT_TRUE(Shown(Row(true, false)[0]->friendlyAttackingIndicator));
    EXPECT_TRUE(Shown(Table().cancelButton));
    EXPECT_EQ(selectable(true, false), 0);
    EXPECT_EQ(selectable(false, false), static_cast<int>(Side(false).creatures.size()));

    // Back before a target is named: the stage, the marker and the buttons are as before.
    Press(engine::ActionButton::BackButton);
    EXPECT_EQ(Battle().CurrentBattleState(), Stage::WaitingForPlayerToPickAttackingCreature);
    EXPECT_FALSE(Shown(Row(true, false)[0]->friendlyAttackingIndicator));
    EXPECT_FALSE(Shown(Table().cancelButton));
    EXPECT_TRUE(Shown(Table().nextPhaseButton));
}

// Fights one battle through the controller, without fixing who wins. The target slot is kept in a
// variable so that its marker can be checked both during the battle and after it.
TEST_F(StagesFixture, ABattleIsFoughtToItsResultAndTheTableIsReadyForTheNextAttack) {
    ChooseSlot(*Row(true, false)[0]);
    PlayingCardHandler* target = FirstInPlay(false, false);
    ChooseSlot(*target);
    EXPECT_TRUE(Shown(target->enemyAttackingIndicator));
    EXPECT_TRUE(Shown(Table().battleInfoDisplayParent));
    EXPECT_FALSE(Shown(Table().playerUiElements.handUiParent));
    // The battle goes on until it ends; its result stays over the table until the next attack.
    const int trophies = Side(true).trophies + Side(false).trophies;
    // The condition also acts: whenever the battle waits for a support and the pass button is on
    // screen, it passes, so the battle is not held up waiting for the player. A battle that never
    // asks simply runs on until the result text shows, within 30 seconds.
    ASSERT_TRUE(StepUntil([&] {
        if (Battle().CurrentBattleState() == Stage::WaitingForPlayerToPickSupport && Shown(Table().passBattleButton))
            PressScreenButton(*Table().passBattleButton.Get());
        return Shown(Table().battleStatusText);
    }, 30.0f));
    const std::string result = Table().battleStatusText.Get()->GetComponentInChildren<engine::Text>(true)->text();
    EXPECT_TRUE(result == "You Win!" || result == "Opponent Wins!" || result == "Draw!") << result;
    EXPECT_FALSE(Shown(Table().battleInfoDisplayParent));
    EXPECT_FALSE(Shown(target->enemyAttackingIndicator));
    EXPECT_TRUE(Row(true, false)[0]->exhausted) << "the attacker has attacked";
    // The result has to go away without input. The stage and buttons are checked after that, when
    // the next attack can be chosen.
    ASSERT_TRUE(StepUntil([&] { return !Shown(Table().battleStatusText); }, 5.0f));
    EXPECT_EQ(Battle().CurrentBattleState(), Stage::WaitingForPlayerToPickAttackingCreature);
    EXPECT_TRUE(Shown(Table().nextPhaseButton));
    EXPECT_FALSE(Shown(Table().passBattleButton));
    // At least, not more than: a battle may leave the total unchanged, so 0 before and 0 after
    // passes, but trophies may not be lost.
    EXPECT_GE(Side(true).trophies + Side(false).trophies, trophies);
}

TEST_F(StagesFixture, TheSupportPopupTakesTheFocusAndCancellingItLeavesTheSupportToChoose) {
    // The player's answer in a battle of its first creature against the opponent's first.
    Battle().SelectCreatureForCardBattle(Row(true, false)[0]->card, true);
    Battle().SelectCreatureForCardBattle(FirstInPlay(false, false)->card, false);
    Table().SetCurrentBattleState(Stage::WaitingForPlayerToPickSupport);
    game->Step(2);
    PlayingCardHandler* support = FirstInPlay(true, true);
    ASSERT_TRUE(support->Selectable()) << "the support is of the battle creature's colour";
    ChooseSlot(*support);
    ASSERT_TRUE(Shown(Table().selectSupportTypeParent));
    EXPECT_TRUE(Shown(Table().cancelButton));
    EXPECT_FALSE(Shown(Table().passBattleButton));
    EXPECT_FALSE(support->canBeFocussed) << "the slots rest while the popup is open";
    game->Step(2);
    // The popup's button must hold the focus itself, as the slots behind it cannot be focused
    // while it is open.
    EXPECT_EQ(Focused(), Table().selectSupportTypeParent.Get()->FindChild("AsPower")->GetComponent<MwButtons::GenericUIButton>());
    Press(engine::ActionButton::BackButton);
    EXPECT_FALSE(Shown(Table().selectSupportTypeParent));
    EXPECT_TRUE(Shown(Table().passBattleButton));
    EXPECT_TRUE(support->canBeFocussed);
    EXPECT_TRUE(support->Selectable()) << "the support is still there to choose";
    // The focus gets a moment to settle. It lands on the first own creature and not on the
    // support, so the support has to be chosen explicitly again below.
    Seconds(0.2f);
    EXPECT_EQ(Focused(), FirstInPlay(true, false)) << "the focus falls back to the board";
    ChooseSlot(*support);
    ASSERT_TRUE(Shown(Table().selectSupportTypeParent)) << "chosen again";
    ChooseSupportType(true);
    EXPECT_FALSE(Shown(Table().selectSupportTypeParent));
    EXPECT_TRUE(support->revealed);
    EXPECT_TRUE(Shown(support->friendlyAttackingIndicator));
    // Choosing a type commits the support: besides being revealed and marked on the table, it must
    // be recorded in the player's battle state.
    EXPECT_TRUE(Battle().PlayerBattleState().UsesSupport(support->card));
}

// Runs on the plain fixture, since it needs a board with a creature and no support, which the
// stages' SetUp does not leave.
TEST_F(CardTableFixture, ThePromptSaysWhetherASupportCanTurnTheBattle) {
    Open(WinningMatch(20));
    ASSERT_TRUE(PlayersMain());
    PlayFromHand(0, true);
    // Nothing of the creature's colour is face down among the player's supports.
    Table().ShowBattlePromptMessage(CardBattleManager::CardBattleResult::Draw);
    // Reads the prompt afresh at each call, so one lambda serves all three messages.
    const auto text = [this] { return Table().battleTiedPromptBox.Get()->GetComponentInChildren<engine::Text>(true)->text(); };
    EXPECT_EQ(text(), CardGameUiManager::noSupportsMessage);
    PlayFromHand(0, false);
    // No battle is fought here. The player's state is built by hand from the creature in play and
    // an empty support list, so the support just played does not count as used.
    Battle().playerBattleState = CardBattleManager::CardBattleState(
        Side(true).creatures[0], std::make_shared<CardBattleManager::SupportList>());
    Table().ShowBattlePromptMessage(CardBattleManager::CardBattleResult::Draw);
    EXPECT_EQ(text(), CardGameUiManager::battleTiedMessage);
    // The board is the same as for the draw; the result passed in is what changes the message.
    Table().ShowBattlePromptMessage(CardBattleManager::CardBattleResult::OpponentWin);
    EXPECT_EQ(text(), CardGameUiManager::opponentWinningMessage);
    for (const char* message : {CardGameUiManager::noSupportsMessage, CardGameUiManager::battleTiedMessage,
                                CardGameUiManager::opponentWinningMessage}) {
        // The language is set on the class, not on this test's table, so it would outlast the
        // loop. The check is an EXPECT, which lets a failing message go on to the line that
        // restores English.
        LocalisationUtility::SetLanguage(LocalisationUtility::Language::French);
        EXPECT_NE(LocalisationUtility::GetLocalisation(message), message) << "translated: " << message;
        LocalisationUtility::SetLanguage(LocalisationUtility::Language::English);
    }
}

}  // namespace
}  // namespace cardtable
