/*
 * Keeps the card-table screen in step with the rules: their managers call in after changing state,
 * and the handlers read that state back to set buttons, slots, labels and sounds. The player's
 * input goes the other way, from CardSelected, PlayerPassBattleTurn and CancelCurrentAction to the
 * battle manager. CheckForPlayerInteraction works out whether the player may act and
 * UpdatePlayedCardSelectables which slots are open, so both have to run after a change of phase or
 * stage. ShowBattleEndStep leads through the end of a battle, and resumingAfterBattle_ carries its
 * last step over to a later BattleStateChanged.
 */
#include "island/CardGameUiManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/islandtrip/BattlingCardElements.h"
#include "game/room/AudioManager.h"
#include "game/room/CardHoverCloneHandler.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/InputManager.h"
#include "game/ui/ScreenSizeUtility.h"
#include "island/CardBattleManager.h"
#include "island/CardGameDropArea.h"
#include "island/CardGameLegendaryAbilityiesManager.h"
#include "island/CardGameManager.h"
#include "island/CardGameSounds.h"
#include "island/CardGameTimers.h"
#include "island/CardGameTutorialManager.h"
#include "island/CardInHandCollider.h"
#include "island/CardTableParts.h"
#include "island/DroneManager.h"
#include "island/IslandManager.h"
#include "island/IslandRulesManager.h"
#include "island/PlayingCardHandler.h"

namespace CardGameIsland {

using namespace TableParts;
using Phase = CardGameManager::CardGameState;
using Stage = CardBattleManager::CardBattleUiState;
using Result = CardBattleManager::CardBattleResult;

namespace {

bool StageIn(Stage s, std::initializer_list<Stage> stages) {
    for (Stage t : stages)
        if (s == t) return true;
    return false;
}

}  // namespace

// ---- Scene start and the frame ----

void CardGameUiManager::Awake() {
    // audioManager and rulesManager may be missing from the scene and are tested before use.
    // cardGameManager and cardBattleManager are relied on throughout, so the scene must hold both.
    droneManager = ManagerUtility::FindManager<DroneManager>();
    audioManager = ManagerUtility::FindManager<AudioManager>();
    cursorManager = ManagerUtility::GetManager<CursorManager>();
    inputManager = ManagerUtility::GetManager<InputManager>();
    cardGameManager = ManagerUtility::GetManager<CardGameManager>();
    cardBattleManager = ManagerUtility::GetManager<CardBattleManager>();
    controllerManager = ManagerUtility::GetManager<ControllerManager>();
    screenSizeUtility = ManagerUtility::FindManager<ScreenSizeUtility>();
    rulesManager = ManagerUtility::FindManager<IslandRulesManager>();
    currentlyFocussedCards.clear();
    cardsSelectedForMangoMode.clear();
}

void CardGameUiManager::Update() {
    if (cardGameManager->GameFinished()) return;
    const float dt = engine::Time::deltaTime();
    AlignCardsInHand(dt);
    // An open rules book takes the pointer branch even with a controller in use, so the table
    // doesn't read the controller's buttons while the book is up.
    if (!ControllerActive() || RulesBookOpen()) {
        CheckCurrentHandCardFocus();
        CheckDragFinish();
    } else {
        CheckForButtonPresses();
    }
    if (CurrentlyFocussedCard()) UpdateHoverHandCardPosition();
    playerUiElements.Step(dt);
    opponentUiElements.Step(dt);
}

bool CardGameUiManager::ControllerActive() const { return controllerManager && controllerManager->controllerActive; }

bool CardGameUiManager::IslandPaused() const {
    const auto* island = ManagerUtility::FindManager<IslandManager>();
    return island && island->paused;
}

bool CardGameUiManager::RulesBookOpen() const {
    return rulesManager && rulesManager->gameObject()->activeInHierarchy();
}

void CardGameUiManager::SetButtonShown(const ObjectRef& button, bool shown) { Show(button, shown); }

// ---- The phase and the turn ----

void CardGameUiManager::SwitchCardGameState(CardGameState toSwitch) {
    Show(cancelButton, false);
    Show(battleStatusText, false);
    Show(battleTiedPromptBox, false);
    Show(selectSupportTypeParent, false);
    if (auto* legendary = ManagerUtility::FindManager<CardGameLegendaryAbilityiesManager>())
        legendary->ToggleConfirmUseLegendary(false);

    const bool playersTurn = cardGameManager->PlayersTurn();
    const bool firstBattle = ManagerUtility::GetManager<CardGameTutorialManager>()->IsFirstBattleOnIsland();
    const bool firstBattleTurn = cardGameManager->CurrentTurn() == 1 && firstBattle;
    Show(firstTurnWinningTip, !playersTurn && firstBattleTurn);
    UpdateRulesButtonVisibility(playersTurn, toSwitch == Phase::Battle, firstBattleTurn, toSwitch == Phase::EndPhase);
    // Runs at each phase switch of the whole first battle, also on its first turn, when the call
    // above keeps the button hidden.
    if (firstBattle)
        if (UIElementAnimate* attention = rulesButtonAnimate.Get()) attention->StartAnimation();

    std::string phaseText;
    switch (toSwitch) {
        case Phase::EndPhase:
            ToggleHandUi(true);
            Show(legendaryButtonParent, false);
            // true closes the slots whatever phase and stage the managers report.
            UpdatePlayedCardSelectables(true);
            if (playersTurn) {
                if (CardInHandCollider* focused = CurrentlyFocussedCard()) focused->UnfocusSelf();
                if (CardHoverCloneHandler* clone = hoverCloneHandler.Get()) clone->ForceUnfocus();
            }
            Show(nextPhaseButton, false);
            for (bool player : {true, false})
                for (const auto& slot : Side(player).creatureCards)
                    if (PlayingCardHandler* s = slot.Get()) s->ToggleCardExhausted(false);
            phaseText = "End Phase";
            break;
        case Phase::Battle:
            Show(legendaryButtonParent, false);
            // On the opponent's turn nothing is done to slots and hand here; BattleStateChanged
            // and BattleStarted see to them as the battle goes on.
            if (playersTurn) {
                // The rules have set the stage already (`BattleStateChanged`).
                UpdatePlayedCardSelectables(false);
                UpdateControllerFocussable();
                ToggleHandUi(false);
            }
            phaseText = "Combat Phase";
            SetText(nextPhaseButtonText, LocalisationUtility::GetLocalisation("End Turn"));
            break;
        case Phase::MainPhase:
            ToggleHandUi(true);
            // The legendary is offered in the player's own Main Phase alone, and not on the first
            // turn of the first island battle.
            Show(legendaryButtonParent, playersTurn && !firstBattleTurn);
            phaseText = "Main Phase";
            SetText(nextPhaseButtonText, LocalisationUtility::GetLocalisation("Combat Phase"));
            break;
    }
    CheckForTriggerFocusIcon();
    UpdateMangoButtonVisibility();
    SetPhaseNotificationText(phaseText);
    // Takes the phase from the rules, not from toSwitch, so the rules must have moved on before
    // this method is called.
    CheckForPlayerInteraction();
}

void CardGameUiManager::SwitchPlayer(bool playersTurn) {
    // CanProgressToNextPhase is asked when the timer fires, not now, so the button follows the
    // rules as they stand once the calls around this one are done.
    AfterSeconds(this, 0.01f, [this] { Show(nextPhaseButton, CanProgressToNextPhase()); });
    const std::string text = playersTurn ? LocalisationUtility::GetLocalisation("Your Turn") : LocalisationUtility::GetLocalisation("Opponent's Turn");
    if (engine::Text* label = playerIndicatorText.Get()) {
        RestartAnimation(label->gameObject());
        label->SetText(text);
    }
    SetTextUnder(turnIndicatorParent, text);
    Show(turnIndicatorParent, true);
    RestartAnimation(turnIndicatorParent.Get());
    CheckForPlayerInteraction();
}

// In battle the stage decides, not the turn: on the opponent's turn the player may still be asked
// for a support, and the table has to open for that pick.
void CardGameUiManager::CheckForPlayerInteraction() {
    switch (cardGameManager->CurrentGameState()) {
        case Phase::MainPhase:
            playerCanInteract = cardGameManager->PlayersTurn();
            break;
        case Phase::Battle:
            playerCanInteract = StageIn(CurrentBattleState(), {Stage::WaitingForPlayerToPickAttackingCreature,
                                                               Stage::WaitingForPlayerToPickOpponentCreature,
                                                               Stage::WaitingForPlayerToPickSupport});
            break;
        case Phase::EndPhase:
            playerCanInteract = false;
            break;
    }
    Show(interactionGreyOut, !playerCanInteract);
    // The flag and the phase are read when the step runs, so calls close together settle on the
    // latest answer. The End Phase lights neither side.
    AfterSeconds(this, 0.2f, [this] {
        const bool endPhase = cardGameManager->CurrentGameState() == Phase::EndPhase;
        Show(playerUiElements.turnIndicatorParticlesParent, playerCanInteract && !endPhase);
        Show(opponentUiElements.turnIndicatorParticlesParent, !playerCanInteract && !endPhase);
    });
}

bool CardGameUiManager::CanProgressToNextPhase() const { return cardGameManager->PlayerCanProgressToNextPhase(); }

bool CardGameUiManager::IsVeryFirstTurnOnIsland() const { return cardGameManager->IsVeryFirstTurnOnIsland(); }

// On the opponent's turn the button is hidden in the Main Phase but shown in battle at
// WaitingForPlayerToPickSupport. On the player's turn it goes away in battle while the opponent
// picks a support.
void CardGameUiManager::UpdateRulesButtonVisibility(bool playersTurn, bool battlePhase, bool veryFirstTurn,
                                                    bool endPhase) {
    MwButtons::GenericUIButton* rules = viewRulesButton.Get();
    if (!rules) return;
    const bool opponentsStage =
        battlePhase && StageIn(CurrentBattleState(), {Stage::WaitingForOpponentToPickSupport,
                                                      Stage::WaitingForOpponentToPickAttackingCreature,
                                                      Stage::WaitingForOpponentToPickPlayerCreature});
    const bool shown = !endPhase && !opponentsStage && !veryFirstTurn && (playersTurn || battlePhase);
    rules->gameObject()->SetActive(shown);
}

// Takes the English text and localises it here, so callers must not pass a translated one. An
// empty text clears the label but still restarts its animation.
void CardGameUiManager::SetPhaseNotificationText(const std::string& english) {
    engine::Text* label = phaseIndicatorText.Get();
    if (!label) return;
    RestartAnimation(label->gameObject());
    label->SetText(english.empty() ? std::string() : Localised(english));
}

bool CardGameUiManager::PlayerHandUiActive() const { return cardGameManager->CurrentGameState() != Phase::Battle; }

// ---- Battle stages ----

CardGameUiManager::CardBattleUiState CardGameUiManager::CurrentBattleState() const {
    return cardBattleManager->CurrentBattleState();
}

void CardGameUiManager::SetCurrentBattleState(CardBattleUiState state) { cardBattleManager->SetCurrentBattleState(state); }

// Sets buttons, focus and slots for a new stage. At WaitingForPlayerToPickOpponentCreature, for
// example, the next-phase and pass buttons are both hidden; the cancel button isn't touched here
// but by CardSelected.
void CardGameUiManager::BattleStateChanged(CardBattleUiState state) {
    const bool playersTurn = cardGameManager->PlayersTurn();
    UpdateRulesButtonVisibility(playersTurn, true, IsVeryFirstTurnOnIsland(), false);
    // Each button is set once: one hidden and shown again in the same frame would lose the
    // pointer resting on it.
    const bool resumed = resumingAfterBattle_ && StageIn(state, {Stage::WaitingForPlayerToPickAttackingCreature,
                                                                 Stage::WaitingForOpponentToPickAttackingCreature});
    const bool attackNext = state == Stage::WaitingForPlayerToPickAttackingCreature;
    Show(nextPhaseButton, attackNext || (resumed && playersTurn));
    Show(passBattleButton, state == Stage::WaitingForPlayerToPickSupport);
    SetText(nextPhaseButtonText, attackNext ? LocalisationUtility::GetLocalisation("End Turn")
                                            : LocalisationUtility::GetLocalisation("Next"));
    FocusFirstSlotForStage(state);
    if (state == Stage::WaitingForOpponentToPickSupport) ToggleHandUi(false);
    if (resumed) ResumeAfterBattle(state);
    UpdatePlayedCardSelectables(false);
    CheckForPlayerInteraction();
    // The hint depends on the stage and on whether the player can interact, so it waits until this
    // change and the calls around it have settled. The table serves as the owner: with it gone the
    // step is dropped.
    AfterSeconds(this, 0.1f, [] { ManagerUtility::GetManager<CardGameTutorialManager>()->CheckForMessageUpdate(); });
}

// The battle is over and the match goes on: the table is ready for the next attack.
void CardGameUiManager::ResumeAfterBattle(CardBattleUiState) {
    // Cleared at once so that this runs a single time per battle; further changes to an attack
    // stage don't repeat it.
    resumingAfterBattle_ = false;
    Show(battleStatusText, false);
    UpdateDirectionalButtonReferences();
    ControllerFocusDefaultCard(0.1f, false);
}

void CardGameUiManager::FocusFirstSlotIn(const std::vector<engine::Ref<PlayingCardHandler>>& row) {
    for (const auto& slot : row)
        if (PlayingCardHandler* s = slot.Get(); s && s->cardInSpot) {
            if (controllerManager) controllerManager->SetFocusForDirectionalEvents(s);
            return;
        }
}

// Works the answer out anew from phase, stage and slots, so it has to be called after those have
// changed and may be called as often as wanted. Picking an attacker opens the player's ready
// creatures, picking a target the opponent's creatures, picking a support the player's fitting
// supports. In the other stages, or with forceUnfocus, these slots close.
void CardGameUiManager::UpdatePlayedCardSelectables(bool forceUnfocus) {
    const bool battle = cardGameManager->CurrentGameState() == Phase::Battle;
    const bool finished = cardGameManager->GameFinished();
    const Stage stage = CurrentBattleState();
    const auto& mine = cardBattleManager->PlayerBattleState();
    // While the choice between power and ability is open, no other support can be picked, so the
    // choice stays tied to one card.
    const bool popupOpen = Shown(selectSupportTypeParent);
    for (const auto& ref : playerUiElements.creatureCards)
        if (PlayingCardHandler* slot = ref.Get())
            slot->ToggleCardSelectable(!forceUnfocus && slot->cardInSpot && battle &&
                                       stage == Stage::WaitingForPlayerToPickAttackingCreature && !finished &&
                                       !slot->exhausted);
    // The stage is tested before the rules are asked, so the battle's creature is handed on only
    // while a support is awaited. A support already in this battle stays closed.
    for (const auto& ref : playerUiElements.supportCards)
        if (PlayingCardHandler* slot = ref.Get())
            slot->ToggleCardSelectable(!forceUnfocus && slot->cardInSpot && battle &&
                                       stage == Stage::WaitingForPlayerToPickSupport && !popupOpen &&
                                       cardGameManager->SupportIsLegitimateForCreature(mine.creature, slot->card) &&
                                       !finished && !mine.UsesSupport(slot->card));
    for (const auto& ref : opponentUiElements.creatureCards)
        if (PlayingCardHandler* slot = ref.Get())
            slot->ToggleCardSelectable(!forceUnfocus && slot->cardInSpot && battle && !finished &&
                                       stage == Stage::WaitingForPlayerToPickOpponentCreature);
}

void CardGameUiManager::CardSelected(PlayingCardHandler& slot) {
    if (cardGameManager->CurrentGameState() != Phase::Battle || inMangoMode) {
        UpdatePlayedCardSelectables(false);
        return;
    }
    const CardRef card = slot.card;
    switch (CurrentBattleState()) {
        case Stage::WaitingForPlayerToPickAttackingCreature:
            if (slot.exhausted) return;
            cardBattleManager->CardSelected(card);
            // The rules may turn the pick down, so the stage is read again: the cancel button
            // appears only if they moved on to picking a target.
            if (CurrentBattleState() == Stage::WaitingForPlayerToPickOpponentCreature) {
                Show(passBattleButton, false);
                Show(cancelButton, true);
            }
            break;
        case Stage::WaitingForPlayerToPickOpponentCreature:
            cardBattleManager->CardSelected(card);
            break;
        case Stage::WaitingForPlayerToPickSupport: {
            const auto& creature = cardBattleManager->PlayerBattleState().creature;
            if (slot.revealed || !cardGameManager->SupportIsLegitimateForCreature(creature, card)) return;
            // Set before the call because the rules may open the choice within it, and
            // SupportTypeChoiceOpened keeps a slot that is already set. If no choice is open
            // afterwards, there is nothing to remember and it is cleared.
            lastSelectedSupportCard = &slot;
            cardBattleManager->CardSelected(card);
            if (!Shown(selectSupportTypeParent)) lastSelectedSupportCard = nullptr;
            break;
        }
        case Stage::WaitingForOpponentToPickSupport:
        case Stage::WaitingForOpponentToPickAttackingCreature:
        case Stage::WaitingForOpponentToPickPlayerCreature:
            // The opponent's picks come from its decision procedure, never from the player's slots.
            break;
    }
    UpdatePlayedCardSelectables(false);
}

void CardGameUiManager::BattleStarted() {
    // The banner takes the middle of the screen: the preview of a card pointed at goes.
    if (CardHoverCloneHandler* clone = hoverCloneHandler.Get()) clone->ForceUnfocus();
    ToggleHandUi(false);
    if (CardInHandCollider* focused = CurrentlyFocussedCard()) RemoveCardFromFocus(*focused, false);
    Show(nextPhaseButton, false);
    UpdatePlayedCardSelectables(false);
}

// player tells which side named the creature, not which side owns it: an opponent's creature
// targeted by the player gets the friendly marker.
void CardGameUiManager::ShowAttackMarkerOn(PlayingCardHandler& slot, bool player) {
    Show(player ? slot.friendlyAttackingIndicator : slot.enemyAttackingIndicator, true);
}

void CardGameUiManager::ShowAttackMarker(const CardRef& creature, bool player) {
    if (PlayingCardHandler* slot = SlotHolding(creature)) ShowAttackMarkerOn(*slot, player);
}

void CardGameUiManager::HideAttackMarkers() {
    for (PlayingCardHandler* slot : GetAllPlayedCards()) {
        Show(slot->friendlyAttackingIndicator, false);
        Show(slot->enemyAttackingIndicator, false);
    }
}

// Clears the prompt and the two battle buttons, so ShowBattlePromptMessage has to come after it,
// and the pass button returns with the next BattleStateChanged that awaits the player's support.
void CardGameUiManager::BattleChanged(bool newBattleStarted) {
    Show(cancelButton, false);
    Show(passBattleButton, false);
    UpdateDirectionalButtonReferences();
    UpdateBattleInfoContainer(true, newBattleStarted);
    Show(battleTiedPromptBox, false);
    UpdatePlayedCardSelectables(false);
}

void CardGameUiManager::ShowBattlePromptMessage(CardBattleResult currentResult) {
    Show(battleTiedPromptBox, true);
    const auto& creature = cardBattleManager->PlayerBattleState().creature;
    bool faceDownMatch = false;
    for (const auto& ref : playerUiElements.supportCards)
        if (const PlayingCardHandler* slot = ref.Get(); slot && slot->cardInSpot && !slot->revealed &&
                                                        cardGameManager->SupportIsLegitimateForCreature(creature, slot->card))
            faceDownMatch = true;
    // The missing support is tested first: in a draw with no face-down match the message is
    // noSupportsMessage, not battleTiedMessage. With a match, any result but a draw gives
    // opponentWinningMessage.
    const char* message = !faceDownMatch                    ? noSupportsMessage
                          : currentResult == Result::Draw ? battleTiedMessage
                                                          : opponentWinningMessage;
    SetTextUnder(battleTiedPromptBox, Localised(message));
}

void CardGameUiManager::SupportTypeChoiceOpened(const CardRef& support) {
    Show(nextPhaseButton, false);
    Show(passBattleButton, false);
    Show(cancelButton, true);
    FillSupportPopup(support);
    CheckForTriggerFocusIcon();
    // A click has set the slot already in CardSelected; a choice opened in another way finds its
    // slot by the card.
    if (!lastSelectedSupportCard) lastSelectedSupportCard = SlotHolding(support);
    ToggleFocussableOfAllPlayedCards(false);
}

// Leaves the buttons as they are: CancelCurrentAction brings the pass button back, and
// BattleChanged clears the cancel button when the battle goes on.
void CardGameUiManager::SupportTypeChoiceClosed() {
    Show(selectSupportTypeParent, false);
    lastSelectedSupportCard = nullptr;
    ToggleFocussableOfAllPlayedCards(true);
    CheckForTriggerFocusIcon();
}

void CardGameUiManager::SelectSupportAsPower() { cardBattleManager->SelectSupportAsPower(); }

void CardGameUiManager::SelectSupportAsAbility() { cardBattleManager->SelectSupportAsAbility(); }

void CardGameUiManager::SupportAddedToBattle(const CardBattleSupport& support, bool player) {
    if (PlayingCardHandler* slot = SlotHolding(support.cardToUse)) {
        slot->RevealSupportCard();
        ShowAttackMarkerOn(*slot, player);
    }
    // The player knows their own pick; the opponent's is announced in a bubble that goes after 1.8
    // s of timer time, which stands still while the game is paused.
    if (player) return;
    ShowOpponentSpeechBubble(support);
    AfterSeconds(this, 1.8f, [this] { ShowObjectOf(opponentUiElements.supportSpeechBubbleParent, false); });
}

void CardGameUiManager::PlayerPassBattleTurn() {
    // A press that arrives after the stage has moved on is dropped.
    if (CurrentBattleState() != Stage::WaitingForPlayerToPickSupport) return;
    // The table is cleared before the rules are told, because their calls back may show these
    // parts again for the next stage.
    Show(passBattleButton, false);
    Show(battleStatusText, false);
    UpdatePlayedCardSelectables(true);
    cardBattleManager->PlayerPassBattleTurn();
}

// What is cancelled depends on the phase: a drag or the legendary's confirmation in the Main
// Phase, a support choice or a chosen attacker in battle. In the other battle stages nothing
// happens.
void CardGameUiManager::CancelCurrentAction() {
    switch (cardGameManager->CurrentGameState()) {
        case Phase::EndPhase:
            ToggleFocussableOfAllPlayedCards(false);
            return;
        case Phase::MainPhase:
            ToggleFocussableOfAllPlayedCards(true);
            if (Shown(confirmLegendaryButtonParent))
                if (auto* legendary = ManagerUtility::FindManager<CardGameLegendaryAbilityiesManager>())
                    legendary->ToggleConfirmUseLegendary(false);
            if (IsCurrentlyDraggingCard()) {
                for (CardGameDropArea* area : {CreatureDropArea(), SupportDropArea()})
                    if (area && controllerManager) controllerManager->DirectionSelectableUnfocussed(area, true);
                StopDraggingCard();
                Show(cancelButton, false);
            }
            return;
        case Phase::Battle:
            break;
    }
    // The rules step back first, since the refresh of the slots reads the stage and the open
    // choice they leave behind. Giving up the support choice brings back the pass button, as a
    // support is still awaited; giving up the attacker brings back the next-phase button.
    if (CurrentBattleState() == Stage::WaitingForPlayerToPickSupport && Shown(selectSupportTypeParent)) {
        cardBattleManager->CancelCurrentAction();
        UpdatePlayedCardSelectables(false);
        Show(cancelButton, false);
        ControllerFocusDefaultCard(0.1f, true);
        Show(passBattleButton, true);
    } else if (CurrentBattleState() == Stage::WaitingForPlayerToPickOpponentCreature) {
        cardBattleManager->CancelCurrentAction();
        UpdatePlayedCardSelectables(false);
        Show(cancelButton, false);
        ControllerFocusDefaultCard(0.1f, false);
        Show(nextPhaseButton, true);
    }
}

void CardGameUiManager::ToggleCardExhausted(const CardRef& creature, bool exhausted) {
    if (PlayingCardHandler* slot = SlotHolding(creature)) slot->ToggleCardExhausted(exhausted);
}

// ---- The end of a battle ----

namespace {

// The final power and ability a side's creature shows: none where they are the card's own.
struct FinalValues {
    std::int32_t power = BattlingCardElements::kNoOverride;
    std::int32_t ability = BattlingCardElements::kNoOverride;
};

// An override is set just where the battle changed something. A creature whose GetCardPower is 3
// and whose battle power is 5 gets 5; at 3 it keeps kNoOverride. Abilities are compared by id, and
// a battle state without a current ability sets no override.
FinalValues FinalOf(const CardBattleManager::CardBattleState& state, const CardGameManager& game) {
    FinalValues v;
    if (!state.creature) return v;
    const std::int32_t power = state.GetCurrentPower(game);
    if (power != game.GetCardPower(*state.creature->card)) v.power = power;
    const auto ability = state.GetCurrentAbility();
    if (ability && !(state.creature->card->ability && ability->id == state.creature->card->ability->id))
        v.ability = ability->id;
    return v;
}

void ShowCardWithFinals(const engine::Ref<BattlingCardElements>& view, const CardBattleManager::CardBattleState& state,
                        const CardGameManager& game) {
    BattlingCardElements* v = view.Get();
    if (!v || !state.creature) return;
    const FinalValues f = FinalOf(state, game);
    // Reset first, as the view is used again battle after battle and could keep marks of the last
    // card.
    v->ResetElements();
    v->SetCard(state.creature, f.power, f.ability);
}

engine::GameObject* AncestorOf(engine::GameObject* object, int levels) {
    for (int i = 0; object && i < levels; ++i) object = object->parent();
    return object;
}

}  // namespace

void CardGameUiManager::ShowBattleFinalValues() {
    CardGameSounds::Play("Stretch");
    Show(battleTiedPromptBox, false);
    for (bool player : {true, false}) {
        auto& side = Side(player);
        Show(side.battleWinningIndicator, false);
        ShowCardWithFinals(side.battlingCardElementsFinalAnimation, cardBattleManager->GetBattleState(player),
                           *cardGameManager);
        ShowObjectOf(side.battlingCardElementsFinalAnimation, true);
        ShowObjectOf(side.battlingCardElements, false);
    }
}

void CardGameUiManager::ShowBattleOutcome(CardBattleResult result) {
    CardGameSounds::Play("BattleCardDeath");
    const auto& mine = cardBattleManager->PlayerBattleState();
    const auto& theirs = cardBattleManager->OpponentBattleState();
    // A draw shows both cards and returns: no winner's mark, no trumpet and no trophy update.
    if (result == Result::Draw) {
        ShowCardWithFinals(battleDrawElementsOpponent, theirs, *cardGameManager);
        ShowCardWithFinals(battleDrawElementsPlayer, mine, *cardGameManager);
        for (const auto& view : {battleDrawElementsOpponent, battleDrawElementsPlayer})
            if (BattlingCardElements* v = view.Get())
                if (engine::GameObject* parent = v->gameObject()->parent()) parent->SetActive(true);
        Show(battleDrawCardsParent, true);
        Show(battleDrawElements, true);
        return;
    }
    const bool playerWon = result == Result::PlayerWin;
    const auto& winner = playerWon ? mine : theirs;
    const auto& loser = playerWon ? theirs : mine;
    ShowCardWithFinals(battleWinnerElements, winner, *cardGameManager);
    if (BattlingCardElements* v = battleWinnerElements.Get())
        if (engine::GameObject* parent = v->gameObject()->parent()) parent->SetActive(true);
    Show(Side(playerWon).winBattleIndicator, true);
    Show(Side(!playerWon).winBattleIndicator, false);
    // The player's win is cheered; the opponent's takes the card away without a fanfare.
    if (playerWon) CardGameSounds::Play("VictoryTrumpet");
    CardGameSounds::Play("Boomerang");
    // Passes the loser's power in this battle, not the card's own: a creature of 3 raised to 5
    // hands over 5.
    UpdateTrophyUi(playerWon, loser.GetCurrentPower(*cardGameManager));
    const auto& loserView = playerWon ? battleLoserElementsOpponent : battleLoserElementsPlayer;
    ShowCardWithFinals(loserView, loser, *cardGameManager);
    // It is the object three levels up that gets switched on here, so moving the view to another
    // depth in the scene breaks this.
    if (BattlingCardElements* v = loserView.Get())
        if (engine::GameObject* holder = AncestorOf(v->gameObject(), 3)) holder->SetActive(true);
}

void CardGameUiManager::ApplyBattleEndPresentation(CardBattleResult result, bool matchEnded) {
    HideAttackMarkers();
    Show(battleInfoDisplayParent, false);
    // A finished match has no next attack, so neither the text nor the flag is set.
    if (matchEnded) return;
    const std::string text = result == Result::Draw          ? LocalisationUtility::GetLocalisation("Draw!")
                             : result == Result::OpponentWin ? LocalisationUtility::GetLocalisation("Opponent Wins!")
                                                             : LocalisationUtility::GetLocalisation("You Win!");
    // The result stays over the table until the next attack is awaited.
    SetTextUnder(battleStatusText, text);
    Show(battleStatusText, true);
    // Picked up by the next BattleStateChanged that awaits an attacker from either side; stages in
    // between leave it set.
    resumingAfterBattle_ = true;
}

// Expects the steps in order: the sound begun in one is stopped by the next, Stretch at Clash and
// CardBattlePlay at Outcome. Outcome reads both battle states, and Applied takes away the markers
// and the banner.
void CardGameUiManager::ShowBattleEndStep(BattleEndStep step, CardBattleResult result, bool matchEnded) {
    switch (step) {
        case BattleEndStep::FinalValues:
            ShowBattleFinalValues();
            return;
        case BattleEndStep::Clash:
            if (audioManager) audioManager->StopGlobalSound("Stretch");
            CardGameSounds::Play("CardBattlePlay");
            return;
        case BattleEndStep::Outcome:
            if (audioManager) audioManager->StopGlobalSound("CardBattlePlay");
            ShowBattleOutcome(result);
            return;
        case BattleEndStep::Applied:
            ApplyBattleEndPresentation(result, matchEnded);
            return;
    }
}

// ---- The player's end-of-turn draw ----

void CardGameUiManager::ShowEndPhaseDrawCount(std::int32_t count, const CardRef& highlightedCreature) {
    Show(drawCardsParent, true);
    if (engine::GameObject* text = drawCardsText.Get()) {
        SetTextUnder(drawCardsText, std::to_string(count));
        RestartAnimation(text);
    }
    // The first step of the count comes without a creature. Those lit by later steps stay lit
    // together until HideEndPhaseDrawCount.
    if (highlightedCreature)
        if (PlayingCardHandler* slot = SlotHolding(highlightedCreature)) Show(slot->hoverIndicatorWithoutSelection, true);
    // The pitch value climbs with the count: 1 gives 0.7, 2 gives 0.9 and 3 gives 1.1.
    CardGameSounds::Play("PauseButtonClick", 0.7f + 0.2f * static_cast<float>(count - 1));
}

void CardGameUiManager::HideEndPhaseDrawCount() {
    Show(drawCardsParent, false);
    for (PlayingCardHandler* slot : GetAllPlayedCards()) Show(slot->hoverIndicatorWithoutSelection, false);
}

}  // namespace CardGameIsland
