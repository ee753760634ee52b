/*
 * Turns a card drag over the bin into a sale, by separate routes for pointer and controller. With
 * a pointer, HandleFocusUpdate watches for the release; with a controller, HandleSelection makes
 * the sale and HandleFocusUpdate handles just the way back. Both routes end in
 * AddCardToBargainBin, which pays through BargainBinManager and clears the drag. Each override
 * runs the WorldCollider handler first.
 */
#include "game/shop/BargainBinCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/core/ManagerUtility.h"
#include "game/room/WorldObjectAnimate.h"
#include "game/shop/BargainBinManager.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/ui/CancelDragIconManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/UIStateManager.h"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* go = object.Get()) go->SetActive(value);
}

void HideCancelDragIcon() {
    if (auto* icon = ManagerUtility::FindManager<CancelDragIconManager>()) icon->DisableIcon();
}

void DropOwnedCardsBlock() {
    if (auto* controller = ManagerUtility::FindManager<ControllerManager>())
        controller->ToggleBlockerForStateActions(ManagerUtility::FindManager<OwnedCardsUIManager>(), false);
}
}  // namespace

bool BargainBinCollider::ControllerActive() const {
    // A missing ControllerManager counts as no controller, which leaves the pointer route in
    // force.
    const ControllerManager* controller = controllerManager.Get();
    return controller && controller->controllerActive;
}

void BargainBinCollider::HandleAwake() {
    WorldCollider::HandleAwake();
    uIStateManager = ManagerUtility::FindManager<UIStateManager>();
}

void BargainBinCollider::HandleUpdate() {
    WorldCollider::HandleUpdate();
    // Runs whether or not the bin has focus. The field starts at 10, well over the minimum gap, so
    // the first sale is not held back.
    saleTimer += engine::Time::deltaTime();
}

void BargainBinCollider::HandleDirectionalFocus() {
    WorldCollider::HandleDirectionalFocus();
    // Moving up goes back to the stand the controller came from.
    upSelectionObject = ManagerUtility::GetManager<CardsForSaleManager>()->lastFocussedStand;
}

void BargainBinCollider::HandleFocusStart() {
    WorldCollider::HandleFocusStart();
    const CursorManager* cursor = cursorManager.Get();
    if (cursor && cursor->draggingPhysicalCard) {
        SetActive(highlightRing, true);
        auto* icon = ManagerUtility::FindManager<CancelDragIconManager>();
        // The bin's world position is converted because the icon is placed in screen coordinates.
        if (const engine::Camera* camera = engine::Camera::main(); icon && camera)
            icon->SetPosition(camera->WorldToScreenPoint(transform()->position()));
    }
    if (WorldObjectAnimate* ring = highlightRingScaleUp.Get()) {
        ring->Initialize(false);
        ring->StartForwardAnimation();
    }
}

void BargainBinCollider::HandleFocusEnd() {
    WorldCollider::HandleFocusEnd();
    SetActive(highlightRing, false);
}

void BargainBinCollider::HandleFocusUpdate() {
    WorldCollider::HandleFocusUpdate();
    CursorManager* cursor = cursorManager.Get();
    InputManager* input = inputManager.Get();
    if (!cursor || !input) return;
    if (ControllerActive()) {
        // Going back cancels the drag without a sale: the icon, blocker and focus are cleaned up
        // as after a sale, but the card is not sold and saleTimer keeps running.
        if (cursor->draggingPhysicalCard && input->IsGoingBack()) {
            cursor->StopDraggingPhysicalCard();
            if (UIStateManager* ui = uIStateManager.Get()) ui->SwitchState(UIStateManager::UIStateType::RoomState);
            HideCancelDragIcon();
            DropOwnedCardsBlock();
            EndFocus();
        }
        // Keeps controller frames away from the release check below, since their sales come from
        // HandleSelection.
        return;
    }
    // The cursor may already have ended the drag by the time this runs, so its flag counts as well
    // as a release seen here. One release can thus show up in two frames; the first sale sets
    // saleTimer to 0, and a frame later, at about 0.017 s, the 0.2 s gap blocks a second.
    const bool letGo = cursor->droppedCardLastFrame || (cursor->draggingPhysicalCard && input->GetSelectionUnpressed());
    if (letGo && saleTimer > minTimeBetweenSales) AddCardToBargainBin();
}

void BargainBinCollider::HandleSelection() {
    WorldCollider::HandleSelection();
    const CursorManager* cursor = cursorManager.Get();
    if (ControllerActive() && cursor && cursor->draggingPhysicalCard) AddCardToBargainBin();
}

void BargainBinCollider::AddCardToBargainBin() {
    CursorManager* cursor = cursorManager.Get();
    if (!cursor) return;
    // Sold before StopDraggingPhysicalCard, while the cursor still holds the card. If it holds
    // none, CardAddedToBargainBin returns without paying and the clean-up below still runs.
    ManagerUtility::GetManager<BargainBinManager>()->CardAddedToBargainBin(cursor->currentlyDraggingCard);
    SetActive(highlightRing, false);
    saleTimer = 0.0f;
    DropOwnedCardsBlock();
    HideCancelDragIcon();
    cursor->StopDraggingPhysicalCard();
    EndFocus();
}
