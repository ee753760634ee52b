/*
 * Opens, fills and closes the side panel of accepted requests, driven by the shoulder button and
 * by calls marked as coming from a collider. ToggleBounties is the gate: it decides whether a
 * change is allowed, closes the news, then runs Open or Close. Open rebuilds the rows from the
 * bounty board, and Close hides them and gives the controller its earlier selection back.
 * bountiesOpen holds the state of the panel, while cursorInCollider stops a shoulder release from
 * closing it under the cursor.
 */
#include "game/events/AcceptedBountiesUiManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/cards/CardOwnedButton.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/core/GameStateUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/PauseManager.h"
#include "game/events/AttributeBountyUIHandler.h"
#include "game/events/BountyBoard.h"
#include "game/market/NewsManager.h"
#include "game/room/AudioManager.h"
#include "game/room/CardHoverCloneHandler.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/ui/CancelDragIconManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/HoverCloseAnchor.h"
#include "game/ui/InputManager.h"
#include "game/ui/NotificationCircle.h"
#include "game/ui/ScrollContainerLogic.h"
#include "game/ui/UIElementAnimate.h"
#include "game/ui/UIStateManager.h"

namespace {

// An object not set in the scene is passed over, so callers need no check of their own.
void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

ControllerManager* Controller() { return ManagerUtility::FindManager<ControllerManager>(); }

bool ControllerActive() {
    const ControllerManager* controller = Controller();
    return controller && controller->controllerActive;
}

// With no state on the stack the answer is false, and GetCurrentState is not called.
bool InRoom() {
    const auto* ui = ManagerUtility::FindManager<UIStateManager>();
    return ui && !ui->states.empty() && ui->GetCurrentState() == UIStateManager::UIStateType::RoomState;
}

// The card hover panel's hint that a held select fills a request.
void ShowHoldToFillHint(bool show) {
    const auto* cursor = ManagerUtility::FindManager<CursorManager>();
    if (const CardHoverCloneHandler* hover = cursor ? cursor->cardHoverClone.Get() : nullptr)
        SetActive(hover->controllerHoldToFillRequest, show);
}

void ToggleOwnedCards(bool open) {
    if (auto* owned = ManagerUtility::FindManager<OwnedCardsUIManager>())
        owned->ToggleOwnedCards(open, false, false, true, false, false);
}

}  // namespace

void AcceptedBountiesUiManager::Start() {
    if (engine::BoxCollider2D* close = hoverCloseArea.Get())
        hoverCloseAnchor = close->gameObject()->GetComponent<MwButtons::HoverCloseAnchor>();
    inputManager = ManagerUtility::FindManager<InputManager>();
    audioManager = ManagerUtility::FindManager<AudioManager>();
    pauseManager = ManagerUtility::FindManager<PauseManager>();
}

// Prefers the board on the object set in the scene and otherwise looks for one among the managers.
// The result can be null, so callers test it.
BountyBoard* AcceptedBountiesUiManager::Board() const {
    if (const engine::GameObject* holder = bountyBoard.Get())
        if (auto* board = holder->GetComponent<BountyBoard>()) return board;
    return ManagerUtility::FindManager<BountyBoard>();
}

void AcceptedBountiesUiManager::Play(const char* sound) {
    AudioManager* audio = audioManager.Get();
    // The reference taken in Start can be empty, so the manager is looked up again. Without one,
    // no sound is played.
    if (!audio) audio = ManagerUtility::FindManager<AudioManager>();
    if (audio) audio->PlayGlobalSound(sound);
}

void AcceptedBountiesUiManager::ToggleBounties(bool toggle, bool fromCollider, bool forceClose) {
    // While a controller is active, the cursor's position neither opens nor closes the panel.
    if (fromCollider && ControllerActive()) return;
    const BountyBoard* board = Board();
    if (!board || !board->RequestsUnlocked()) return;
    // A forced call skips both the state's ban on requests and the test for no change, so Close
    // can run its cleanup on a panel that is already closed. The unlock test above still applies.
    if (!forceClose) {
        const auto* ui = ManagerUtility::FindManager<UIStateManager>();
        if (ui && !ui->states.empty() && ui->CurrentState().hideRequests) return;
        if (toggle == bountiesOpen) return;
    }
    if (auto* news = ManagerUtility::FindManager<NewsManager>()) news->CloseTwitter(false, true);
    if (fromCollider) cursorInCollider = toggle;
    // This has to come before Close, which clears bountiesOpen. A forced close of a closed panel
    // makes no sound.
    if (!toggle && bountiesOpen) Play("SideBarClose");
    if (engine::BoxCollider* stand = cardStandToDisableForBounties.Get()) stand->SetEnabled(!toggle);

    if (toggle)
        Open();
    else
        Close();
    // Open or Close has updated bountiesOpen by now, so the badge object shows exactly while the
    // panel is closed.
    ToggleNotiCircle(!bountiesOpen);
    if (auto* stands = ManagerUtility::FindManager<CardsForSaleManager>()) stands->SideAnchorStatesChanged();
}

void AcceptedBountiesUiManager::Open() {
    // Runs only on the change from closed to open. A forced open of an open panel neither rebuilds
    // the rows nor stores the controller's selection a second time.
    if (!bountiesOpen) {
        ToggleHoverOpenSections(false);
        RenderBounties();
        if (engine::GameObject* badge = bountyNotiCircle.Get())
            if (auto* circle = badge->GetComponent<NotificationCircle>()) circle->ToggleNotification(false);
        Play("SideBarOpen");
        if (ControllerManager* controller = Controller()) controller->StoreCurrentSelectable();
        ShowHoldToFillHint(true);
        SetActive(newsTab, false);
    }
    bountiesOpen = true;
    SetActive(bountiesUI, true);
    if (engine::BoxCollider2D* close = hoverCloseArea.Get()) close->SetEnabled(true);
    // Update sets triggerPressed only after ToggleBounties returns, so the first opening by
    // shoulder button can still start this hint. Later openings leave it still.
    if (!triggerPressed)
        if (UIElementAnimate* hint = leftTriggerIconAnimate.Get()) hint->StartAnimation();
}

void AcceptedBountiesUiManager::Close() {
    bountiesOpen = false;
    SetActive(bountiesUI, false);
    if (engine::BoxCollider2D* close = hoverCloseArea.Get()) close->SetEnabled(false);
    if (MwButtons::HoverCloseAnchor* anchor = hoverCloseAnchor.Get()) {
        // Puts the anchor back to focused with its timer at zero, so the next opening does not
        // begin with what the last one left.
        anchor->focussed = true;
        anchor->checkUnfocussedTimer = 0.0f;
    }
    ToggleHoverOpenSections(true);
    if (auto* icon = ManagerUtility::FindManager<CancelDragIconManager>()) icon->DisableIcon();
    const BountyBoard* board = Board();
    SetActive(newsTab, board && board->RequestsUnlocked());

    ControllerManager* controller = Controller();
    InputManager* input = inputManager.Get();
    if (!input) input = ManagerUtility::FindManager<InputManager>();
    // Update opens the owned cards along with this panel for controller play, so they are closed
    // here too, after any card being dragged is let go.
    if (input && input->GetInput() && input->GetInputType() == InputManager::Dto::InputType::Controller) {
        if (auto* ui = ManagerUtility::FindManager<UIStateManager>()) ui->ToggleBlockerForHighlightDots(this, false);
        if (auto* cursor = ManagerUtility::FindManager<CursorManager>()) cursor->StopDraggingPhysicalCard();
        ToggleOwnedCards(false);
        if (controller)
            if (auto* tile = dynamic_cast<CardOwnedButton*>(controller->CurrentlyFocussedSelectable())) tile->UnfocusSelf();
        if (controller) controller->RefocusStoredSelectable(true);
    }
    if (controller && controller->controllerActive) controller->ToggleBlockerForStateActions(this, false);
    if (controller) controller->RefocusStoredSelectable(false);
    ShowHoldToFillHint(false);
    if (UIElementAnimate* hint = leftTriggerIconAnimate.Get()) {
        hint->StopAnimation();
        hint->ResetState();
    }
}

void AcceptedBountiesUiManager::RenderBounties() {
    if (engine::GameObject* section = bountiesScrollingSection.Get()) {
        // The rows are collected first because detaching one changes the list of children being
        // walked. Detaching as well as destroying them leaves the section empty before the new
        // rows are added.
        std::vector<engine::GameObject*> rows;
        for (const auto& child : section->children()) rows.push_back(child.get());
        for (engine::GameObject* row : rows) {
            engine::Destroy(row);
            row->transform()->SetParent(nullptr, false);
        }
    }
    RenderAttributeBounties();
    const auto* cursor = ManagerUtility::FindManager<CursorManager>();
    // The controller scheme and directional selection change only when a controller is active and
    // a card is already being dragged.
    if (!ControllerActive() || !cursor || !cursor->draggingPhysicalCard) return;
    if (ControllerManager* controller = Controller())
        controller->SwitchScheme(ControllerManager::ControllerSchemeType::FullyActionDriven);
    if (engine::GameObject* section = bountiesScrollingSection.Get())
        if (auto* scroll = section->GetComponentInParent<ScrollContainerLogic>()) scroll->SetupDirectionalControllerSelection(true);
}

void AcceptedBountiesUiManager::RenderAttributeBounties() {
    engine::GameObject* section = bountiesScrollingSection.Get();
    BountyBoard* board = Board();
    if (!section || !board || !attributeBounty) return;
    // attributeBounty makes the row under the section. If it gives null, or a row without the
    // handler, that request is not set up and the loop goes on.
    for (const auto& request : board->GetAttributeBounties()) {
        engine::GameObject* row = attributeBounty(section);
        if (auto* handler = row ? row->GetComponent<MwButtons::AttributeBountyUIHandler>() : nullptr)
            handler->SetUpAttributeBountyUI(request, board);
    }
}

void AcceptedBountiesUiManager::ToggleHoverOpenSections(bool toggle) {
    for (const auto& section : hoverOpenSections) SetActive(section, toggle);
}

void AcceptedBountiesUiManager::ToggleNotiCircle(bool toggle) { SetActive(bountyNotiCircle, toggle); }

void AcceptedBountiesUiManager::Update() {
    InputManager* input = inputManager.Get();
    if (!input) input = ManagerUtility::FindManager<InputManager>();
    auto* ui = ManagerUtility::FindManager<UIStateManager>();
    if (!input || !input->GetInput() || !ui) return;
    // Pressing the right shoulder opens the panel and releasing it closes it. Only the press is
    // tested for pause and for side menus being allowed.
    if (input->GetRightShoulderDown() && !GameStateUtility::IsPaused() && ui->CanOpenSideMenus()) {
        ToggleBounties(true, false, false);
        triggerPressed = true;
        const BountyBoard* board = Board();
        // ToggleBounties does not report a refusal, so the unlock test is repeated here; otherwise
        // the owned cards would open with requests still locked.
        if (board && board->RequestsUnlocked() && ControllerActive() && InRoom()) ToggleOwnedCards(true);
    }
    if (input->GetLeftTriggerDown()) triggerPressed = true;
    if (input->GetRightShoulderUp() && !cursorInCollider) {
        ToggleBounties(false, false, false);
        // Holding the left trigger keeps this call from closing the owned cards.
        if (ControllerActive() && InRoom() && !input->GetLeftTrigger() && !GameStateUtility::IsPaused()) ToggleOwnedCards(false);
    }
}
