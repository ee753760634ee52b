/*
 * Turns the pointer and controller events on one hand card into calls on the table's UI manager.
 * Gaining and losing focus add the card to the manager's focused cards and take it out again,
 * while a press or a swipe leads to StartDragging. That takes the card out of the hand and makes
 * it the table's dragged card. The card dragged is the one the manager reports as focused, which
 * among overlapping cards need not be this one.
 */
#include "island/CardInHandCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/room/CardImageHandler.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"
#include "island/CardGameDropArea.h"
#include "island/CardGameManager.h"
#include "island/CardGameUiManager.h"

namespace CardGameIsland {

using PointerType = ControlUtility::InputDto::InputType;

CardGameUiManager* CardInHandCollider::Manager() const { return uiManager.Get(); }

CardRef CardInHandCollider::Card() const {
    const CardImageHandler* face = imageHandler.Get();
    return face ? face->physicalCard : nullptr;
}

// The switch is made on the face's parent object, so whatever else hangs under that parent appears
// and disappears with the face.
void CardInHandCollider::ToggleHandCardImage(bool toggle) {
    const CardImageHandler* face = imageHandler.Get();
    if (!face) return;
    if (engine::Transform* parent = face->transform()->parent()) parent->gameObject()->SetActive(toggle);
}

void CardInHandCollider::HandleDirectionalFocus() {
    GenericUIButton::HandleDirectionalFocus();
    // The controller has no pointer to choose among overlapping cards: the card it reaches is the
    // one shown enlarged.
    if (CardGameUiManager* table = Manager(); table && focussed) table->FocusHandCard(*this);
}

void CardInHandCollider::HandleFocusStart() {
    // A fresh focus makes the card draggable again; StartDragging refuses while this flag is set.
    beingDraggedOut = false;
    if (CardGameUiManager* table = Manager()) table->AddCardToFocus(*this);
}

void CardInHandCollider::HandleFocusUpdate() {
    CardGameUiManager* table = Manager();
    const InputManager* input = inputManager.Get();
    if (!table || !input) return;
    // A desktop mouse picks the card up as soon as it is pressed on it.
    if (!table->ControllerActive() && !table->InMangoMode() && !table->IsCurrentlyDraggingCard() && !input->OnMobile() &&
        !input->GetSelectionUnpressed())
        StartDragging();
}

void CardInHandCollider::HandleFocusEnd() {
    CardGameUiManager* table = Manager();
    const InputManager* input = inputManager.Get();
    if (table && input && !table->IsCurrentlyDraggingCard()) {
        const bool mouse = input->GetInputType() == PointerType::Mouse;
        if (!input->OnMobile() || !mouse) {
            // Off mobile, only a mouse that leaves the card with its button held starts a drag;
            // leaving by controller just drops the focus.
            if (mouse && input->GetSelectionHold()) StartDragging();
        } else {
            // On a touch screen a card is taken by swiping up out of the hand; a sideways slide
            // only looks along the fan.
            const bool held = input->GetSelectionHold() || input->SelectionInitialPress();
            const CursorManager* cursor = cursorManager.Get();
            const engine::Vector2 moved = cursor ? cursor->GetCursorMovement() : engine::Vector2();
            // The upward movement must exceed the sideways one: (3, 5) takes the card, (-6, 5)
            // only slides along the fan, and no movement at all fails because the comparison is
            // strict.
            if (held && moved.y > std::fabs(moved.x)) StartDragging();
        }
    }
    // When a drag has just started, StartDragging may already have removed this card from the
    // focus, so RemoveCardFromFocus has to cope with a second call.
    if (table) table->RemoveCardFromFocus(*this, false);
    ToggleHandCardImage(true);
}

void CardInHandCollider::HandleSelection() {
    if (CardGameUiManager* table = Manager()) table->CardInHandSelected(*this);
}

void CardInHandCollider::StartDragging() {
    CardGameUiManager* table = Manager();
    if (!table || !table->cardGameManager->PlayersTurn() || beingDraggedOut) return;
    const CardInHandCollider* focused = table->CurrentlyFocussedCard();
    if (!focused) return;
    // This copy of the shared pointer keeps the card alive while it is taken out of the hand
    // below.
    const CardRef card = focused->Card();
    if (!card) return;
    table->SetCurrentlyDraggingCard(card);
    table->cardGameManager->RemoveCardFromHand(true, card);
    table->RemoveCardFromFocus(*this, true);
    beingDraggedOut = true;
    ToggleHandCardImage(true);
    if (table->ControllerActive()) {
        // A controller has no pointer to carry the card, so its focus jumps to the creature area
        // and the pointer check below is skipped.
        if (ControllerManager* controller = controllerManager.Get()) controller->SetFocusForDirectionalEvents(table->CreatureDropArea());
        return;
    }
    // An area already under the pointer lights up at once.
    for (CardGameDropArea* area : {table->CreatureDropArea(), table->SupportDropArea()})
        if (area && area->worldFocussed) area->StartFocus();
}

}  // namespace CardGameIsland
