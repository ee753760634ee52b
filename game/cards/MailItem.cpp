/*
 * Presents one card or decoration, lets it grow toward the camera while focussed, and sends it
 * away once selected. Nothing reacts until CardInPlace has recorded the resting position and size.
 * The contents are handed over in the first frame of the flight, but MailManager is told only when
 * the flight is over. HandOverIfNotTaken gives the same contents without a selection, and
 * handedOver links the two paths.
 */
#include "game/cards/MailItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/MailManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/PauseManager.h"
#include "game/room/AudioManager.h"
#include "game/room/DecorationManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/InputManager.h"

void MailItem::SetUpElement(MailManager* manager, std::shared_ptr<Types::PhysicalCard> toCard,
                            std::shared_ptr<Types::Decoration> toDecoration, engine::GameObject* flyOffPoint,
                            engine::GameObject* managerObject, engine::GameObject* hoverPoint) {
    decoration = std::move(toDecoration);
    // The parts without contents are hidden, so one template serves both kinds. The check uses
    // toCard because card is filled only further down.
    if (!toCard)
        for (const auto& part : cardComponents)
            if (engine::GameObject* o = part.Get()) o->SetActive(false);
    if (!decoration)
        for (const auto& part : decorationComponents)
            if (engine::GameObject* o = part.Get()) o->SetActive(false);
    // The hover target is kept as this element's position in the hover point's local space,
    // whereas flyOffPosition below is a world position. The hover moves by local position and the
    // flight by world position.
    if (hoverPoint) focusHoverPosition = hoverPoint->transform()->InverseTransformPoint(transform()->position());
    inputManager = managerObject ? managerObject->GetComponent<InputManager>() : nullptr;
    if (!inputManager) inputManager = ManagerUtility::FindManager<InputManager>();
    if (flyOffPoint) flyOffPosition = flyOffPoint->transform()->position();
    mailManager = manager;
    card = std::move(toCard);
    selectedTimerMax = selectedAnimationCurve.LastKeyTime();
    hoverTowardsCameraTimerMax = hoverAnimationCurve.LastKeyTime();
    transform()->SetLocalScale(startingSize);
}

void MailItem::HandleAwake() { pauseManager = ManagerUtility::FindManager<PauseManager>(); }

void MailItem::CardInPlace() {
    startingPosition = transform()->localPosition();
    startingScale = transform()->localScale();
    cardInPlace = true;
    // With a controller there is no pointer to rest on the element, so it takes the focus itself.
    if (const ControllerManager* controller = controllerManager.Get(); controller && controller->controllerActive)
        StartFocus();
}

void MailItem::HandleUpdate() {
    if (const PauseManager* pause = pauseManager.Get(); pause && pause->paused) return;
    if (!cardInPlace) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform* t = transform();
    if (!selected) {
        // The timer runs forward with focus and backward without, so losing the focus halfway
        // lowers the element from where it is.
        hoverTowardsCameraTimer =
            std::clamp(hoverTowardsCameraTimer + (focussed ? dt : -dt), 0.0f, hoverTowardsCameraTimerMax);
        const float h = hoverAnimationCurve.Evaluate(hoverTowardsCameraTimer);
        t->SetLocalPosition(startingPosition + (startingPosition - focusHoverPosition) * h);
        // At h = 1 the element has 3.5 times its resting size.
        t->SetLocalScale(startingScale * (1.0f + 2.5f * h));
        InputManager* input = inputManager.Get();
        if (!focussed || !input || !input->IsSelecting()) return;
        // Once set, the hover branch is skipped for good, and losing the focus no longer matters.
        // The flight begins in this same frame.
        selected = true;
    }
    // The flight runs until its time is exceeded (a timer that lands on its last key flies on
    // one more frame); in the frame that exceeds it the element reports itself taken and goes.
    if (selectedTimer <= selectedTimerMax) {
        // A timer still at zero marks the start of the flight. Even with a selectedTimerMax of 0
        // the contents are handed over before the element closes.
        if (selectedTimer == 0.0f) SelectMailItem();
        selectedTimer += dt;
        const float s = selectedAnimationCurve.Evaluate(selectedTimer);
        t->SetPosition(startingPosition + positionDelta * s);
        t->SetLocalScale(startingSize + sizeDelta * s);
    }
    if (selectedTimer > selectedTimerMax) {
        if (MailManager* manager = mailManager.Get()) manager->CloseMailItem(card != nullptr, decoration != nullptr);
        engine::Destroy(gameObject());
    }
}

void MailItem::SelectMailItem() {
    // From here startingPosition is a world position; until now it was the local one used by the
    // hover.
    startingPosition = transform()->position();
    positionDelta = flyOffPosition - startingPosition;
    // Turns the target size into a difference: a target of 0.05 with a startingSize of 0.14 gives
    // -0.09, and 0.14 - 0.09 is 0.05 again at the end of the curve.
    sizeDelta = sizeDelta - startingSize;
    if (auto* audio = ManagerUtility::FindManager<AudioManager>()) audio->PlayGlobalSound("Whoosh");
    HandOver(ManagerUtility::GetManager<InventoryManager>(),
             card ? nullptr : ManagerUtility::GetManager<DecorationManager>());
}

void MailItem::HandOver(InventoryManager* inventory, DecorationManager* decorations) {
    // Set before the contents go out, so that a later HandOverIfNotTaken returns false and does
    // not give them twice. If both a card and a decoration are set, the card goes first and the
    // decoration is not claimed.
    handedOver = true;
    if (card && inventory)
        inventory->AddCardToInventory(card, true, false);
    else if (decoration && decorations)
        decorations->ClaimDecoration(decoration, false);
}

// Neither closes the mail item nor destroys the element; both stay with the caller.
bool MailItem::HandOverIfNotTaken(InventoryManager* inventory, DecorationManager* decorations) {
    if (handedOver || (!card && !decoration)) return false;
    HandOver(inventory, decorations);
    return true;
}
