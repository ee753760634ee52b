// The card table with a game controller: the button mapping, where the focus goes, and the
// links between the rows of the board.
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "game/core/ManagerUtility.h"
#include "game/room/CardHoverCloneHandler.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/InputManager.h"
#include "game/ui/UIElementAnimate.h"
#include "island/CardBattleManager.h"
#include "island/CardGameManager.h"
#include "island/CardGameTimers.h"
#include "island/CardGameUiManager.h"
#include "island/CardInHandCollider.h"
#include "island/CardTableParts.h"
#include "island/PlayingCardHandler.h"

namespace CardGameIsland {

using namespace TableParts;
using Phase = CardGameManager::CardGameState;
using Stage = CardBattleManager::CardBattleUiState;

namespace {

// Looks for the button in the object's children too, so a caller can pass the parent that gets
// shown and hidden. The result is null when the object is gone or holds no button.
MwButtons::GenericUIButton* ButtonOn(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.Get();
    return o ? o->GetComponentInChildren<MwButtons::GenericUIButton>(true) : nullptr;
}

// Selects the button on the object when the object is shown; true when it did.
bool SelectIfShown(const engine::Ref<engine::GameObject>& object) {
    // An object that is hidden, or shown without a button, gives false. CheckForButtonPresses
    // relies on that to move on to its next candidate.
    if (!Shown(object)) return false;
    MwButtons::GenericUIButton* button = ButtonOn(object);
    if (!button) return false;
    button->Select();
    return true;
}

}  // namespace

// ---- Buttons ----

void CardGameUiManager::CheckForButtonPresses() {
    if (IslandPaused()) return;
    InputManager& input = *inputManager;
    // Going back tries both cancel buttons, each selected only while it is showing.
    if (input.IsGoingBack()) {
        SelectIfShown(cancelButton);
        if (MwButtons::GenericUIButton* cancel = mangoCancelButton.Get(); cancel && cancel->gameObject()->activeInHierarchy())
            cancel->Select();
    }
    if (input.IsTriangleSelecting()) SelectIfShown(mangoButtonParent);
    // One input serves three buttons in a fixed order: next phase, then pass battle, then Mango
    // confirm. The && chain stops at the first one that was selected, so a single press never
    // triggers two of them.
    if (input.IsAltSelecting() && !SelectIfShown(nextPhaseButton) && !SelectIfShown(passBattleButton))
        SelectIfShown(mangoConfirmButton);
    if (input.GetRightTriggerDown())
        if (MwButtons::GenericUIButton* rules = viewRulesButton.Get(); rules && rules->gameObject()->activeSelf()) {
            rules->Select();
            // Hidden at once, so a second pull of the trigger finds the button inactive and does
            // nothing until the timer brings it back.
            rules->gameObject()->SetActive(false);
            // The button comes back only where this moment of the match still offers it.
            AfterSeconds(this, 2.0f, [this] {
                // The phase and the turn are read when the timer fires, not when the trigger was
                // pulled, because the match can move on during the two seconds.
                const auto phase = cardGameManager->CurrentGameState();
                UpdateRulesButtonVisibility(cardGameManager->PlayersTurn(), phase == Phase::Battle,
                                            IsVeryFirstTurnOnIsland(), phase == Phase::EndPhase);
            });
        }
    // Everything below moves the focus between hand and field with the right shoulder, which
    // applies neither in battle nor in Mango mode.
    if (cardGameManager->CurrentGameState() == Phase::Battle || inMangoMode) return;
    // Pressing the shoulder sends the focus to the field, and releasing it further down brings it
    // back to the hand. The press counts only while the hint is on screen, so
    // CheckForTriggerFocusIcon also decides when this shortcut works.
    if (input.GetRightShoulderDown() && !IsCurrentlyDraggingCard() && Shown(triggerFocusUi)) {
        if (DirectionalSelectableForController* slot = GetDefaultFieldCardToFocus())
            controllerManager->SetFocusForDirectionalEvents(slot);
        if (UIElementAnimate* hint = triggerFocusAnimation.Get()) {
            hint->StopAnimation();
            hint->ResetState();
            hint->SetEnabled(false);
        }
        Show(triggerFocusUi, false);
    }
    if (input.GetRightShoulderUp() && !IsCurrentlyDraggingCard()) {
        if (CardInHandCollider* card = GetCardInHandToFocus()) controllerManager->SetFocusForDirectionalEvents(card);
        // The press hid the hint, so the release works out afresh whether it belongs on screen.
        CheckForTriggerFocusIcon();
    }
}

// ---- The hint and the default focus ----

void CardGameUiManager::CheckForTriggerFocusIcon() {
    // The conditions sit in a lambda that is called on the spot, so each early return yields the
    // value for the single Show below. The hint needs a controller, at least one played card and
    // the main phase, and gives way to Mango mode, a drag or the support type choice.
    const bool shown = [this] {
        if (IsVeryFirstTurnOnIsland() && !cardGameManager->PlayersTurn()) return false;
        if (!ControllerActive() || GetAllPlayedCards().empty() || inMangoMode || IsCurrentlyDraggingCard() ||
            Shown(selectSupportTypeParent))
            return false;
        return cardGameManager->CurrentGameState() == Phase::MainPhase;
    }();
    Show(triggerFocusUi, shown);
}

// Prefers the card looked at last, then the first hand card whose mangoIndicator is not showing.
// If every card has its indicator up, the last card is returned after all. The result is null in
// battle, or when there is neither a last card nor one in the hand.
CardInHandCollider* CardGameUiManager::GetCardInHandToFocus() const {
    if (cardGameManager->CurrentGameState() == Phase::Battle) return nullptr;
    CardInHandCollider* last = lastFocussedCard.Get();
    if (last && !Shown(last->mangoIndicator)) return last;
    for (CardInHandCollider* card : HandCards())
        if (!Shown(card->mangoIndicator)) return card;
    return last;
}

// The player's own cards come before the opponent's. If only the opponent has cards in play the
// first of those is used, and an empty board gives null.
DirectionalSelectableForController* CardGameUiManager::GetDefaultFieldCardToFocus() const {
    const std::vector<PlayingCardHandler*> inPlay = GetAllPlayedCards();
    for (PlayingCardHandler* slot : inPlay)
        if (slot->playerCard) return slot;
    return inPlay.empty() ? nullptr : inPlay.front();
}

// The target is chosen when the delay ends, so cards added or removed in the meantime are taken
// into account. focusField lets the focus fall back to the board when the hand offers nothing.
void CardGameUiManager::ControllerFocusDefaultCard(float timeOffset, bool focusField) {
    AfterSeconds(this, timeOffset, [this, focusField] {
        DirectionalSelectableForController* target = GetCardInHandToFocus();
        if (!target && focusField) target = GetDefaultFieldCardToFocus();
        if (!target) {
            // With nothing to focus, the enlarged card is hidden as well, so it does not stay up
            // for a card that no longer has the focus.
            Show(hoverCard, false);
            return;
        }
        if (controllerManager) controllerManager->SetFocusForDirectionalEvents(target);
    });
}

void CardGameUiManager::UpdateControllerFocussable() { FocusFirstSlotForStage(CurrentBattleState()); }

// Only the three stages that wait for a pick by the player move the focus, each to the row the
// pick is made from. Other stages leave it where it is.
void CardGameUiManager::FocusFirstSlotForStage(CardBattleUiState state) {
    switch (state) {
        case Stage::WaitingForPlayerToPickAttackingCreature:
            FocusFirstSlotIn(playerUiElements.creatureCards);
            break;
        case Stage::WaitingForPlayerToPickOpponentCreature:
            FocusFirstSlotIn(opponentUiElements.creatureCards);
            break;
        case Stage::WaitingForPlayerToPickSupport:
            FocusFirstSlotIn(playerUiElements.supportCards);
            break;
        default:
            break;
    }
}

// ---- Board links ----

PlayingCardHandler* CardGameUiManager::GetClosestCardInAdjacentRow(const std::vector<PlayingCardHandler*>& adjacentRow,
                                                                   std::int32_t originalIndex) {
    const auto size = static_cast<std::int32_t>(adjacentRow.size());
    // The slot straight across wins if it holds a card. The range check comes first because the
    // rows can differ in length, so the index may lie past the end of this one.
    if (originalIndex >= 0 && originalIndex < size && adjacentRow[static_cast<std::size_t>(originalIndex)]->cardInSpot)
        return adjacentRow[static_cast<std::size_t>(originalIndex)];
    PlayingCardHandler* closest = nullptr;
    std::int32_t best = 0;
    for (std::int32_t i = 0; i < size; ++i) {
        PlayingCardHandler* slot = adjacentRow[static_cast<std::size_t>(i)];
        if (!slot->cardInSpot) continue;
        const std::int32_t d = std::abs(i - originalIndex);
        // The strict comparison lets the lower index win a tie. From index 2 with cards at 1 and 3
        // the result is slot 1; with cards at 0 and 3 it is slot 3, one step away instead of two.
        if (!closest || d < best) {
            closest = slot;
            best = d;
        }
    }
    return closest;
}

// Rebuilds the up and down links between the four rows from what lies on the board now, so it has
// to run again whenever a slot is filled, emptied or revealed. A row without cards yields null,
// which also clears an older link.
void CardGameUiManager::UpdateDirectionalButtonReferences() {
    const std::vector<PlayingCardHandler*> a = Row(true, true);
    const std::vector<PlayingCardHandler*> b = Row(true, false);
    const std::vector<PlayingCardHandler*> c = Row(false, false);
    const std::vector<PlayingCardHandler*> d = Row(false, true);
    std::vector<PlayingCardHandler*> e;
    // Going up from c, only revealed slots of d can be reached.
    for (PlayingCardHandler* slot : d)
        if (slot->revealed) e.push_back(slot);
    const auto closest = [](const std::vector<PlayingCardHandler*>& row, std::size_t i) {
        return GetClosestCardInAdjacentRow(row, static_cast<std::int32_t>(i));
    };
    const auto either = [](PlayingCardHandler* first, PlayingCardHandler* second) { return first ? first : second; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i]->skipOver = !a[i]->cardInSpot;
        // With no card in b, the link jumps over that row to c, so an empty row does not cut the
        // board in two. The way down from c does the same towards a.
        a[i]->leftUpSelectionObject = either(closest(b, i), closest(c, i));
    }
    for (std::size_t i = 0; i < b.size(); ++i) {
        b[i]->skipOver = !b[i]->cardInSpot;
        b[i]->leftUpSelectionObject = closest(c, i);
        b[i]->rightDownSelectionObject = closest(a, i);
    }
    for (std::size_t i = 0; i < c.size(); ++i) {
        c[i]->skipOver = !c[i]->cardInSpot;
        c[i]->leftUpSelectionObject = closest(e, i);
        c[i]->rightDownSelectionObject = either(closest(b, i), closest(a, i));
    }
    for (std::size_t i = 0; i < d.size(); ++i) {
        // In this row a revealed slot stays selectable even without a card in it.
        d[i]->skipOver = !d[i]->cardInSpot && !d[i]->revealed;
        d[i]->rightDownSelectionObject = closest(c, i);
    }
}

void CardGameUiManager::ToggleFocussableOfAllPlayedCards(bool toggle) {
    for (bool player : {true, false})
        for (PlayingCardHandler* slot : Row(player, false)) slot->canBeFocussed = toggle;
    for (bool player : {true, false})
        for (PlayingCardHandler* slot : Row(player, true)) slot->canBeFocussed = toggle;
    if (toggle) return;
    // The waiting list is emptied before the focused card lets go, so RemoveCardFromFocus would
    // find no next card to pass the focus to.
    currentlyFocussedCards.clear();
    if (CardInHandCollider* focused = CurrentlyFocussedCard()) focused->UnfocusSelf();
    if (CardHoverCloneHandler* clone = hoverCloneHandler.Get()) clone->ForceUnfocus();
}

void CardGameUiManager::ReturnToGameFromRules() {
    ControllerFocusDefaultCard(0.1f, false);
    // In battle GetCardInHandToFocus returns null, so the call above only hides the enlarged card.
    // Setting the battle state to the value it already has runs its setter again.
    if (cardGameManager->CurrentGameState() == Phase::Battle) SetCurrentBattleState(CurrentBattleState());
}

}  // namespace CardGameIsland
