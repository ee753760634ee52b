#include "game/ui/HoverCloseAnchor.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/core/ManagerUtility.h"
#include "game/events/AcceptedBountiesUiManager.h"
#include "game/events/CalendarManager.h"
#include "game/market/NewsManager.h"
#include "game/shop/TagManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/UIStateManager.h"

namespace MwButtons {

namespace {
bool OnTouchDevice() {
    const InputManager* input = ManagerUtility::FindManager<InputManager>();
    return input && input->OnMobile();
}

// The panel calls are the same from every anchor that opens a panel.
void OpenOwnedCards(OwnedCardsUIManager* panel) {
    if (panel) panel->ToggleOwnedCards(true, true, false, true, false, false);
}
void OpenBounties(AcceptedBountiesUiManager* panel) {
    if (panel) panel->ToggleBounties(true, true, false);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Open anchor

void HoverOpenAnchor::Start() {
    defaultPosition = transform()->localPosition();
    bigPosition = defaultPosition;
    bigPosition.x -= kBigColliderShift;
    calendarManager = ManagerUtility::FindManager<CalendarManager>();
    ownedCardsUIManager = ManagerUtility::FindManager<OwnedCardsUIManager>();
    acceptedBountiesUiManager = ManagerUtility::FindManager<AcceptedBountiesUiManager>();
    tagManager = ManagerUtility::FindManager<TagManager>();
    if (cardInventory && OnTouchDevice()) {
        engine::Vector3 p = transform()->position();
        p.y += kTouchLift;
        transform()->SetPosition(p);
    }
}

void HoverOpenAnchor::HandleFocusStart() {
    if (cardInventory) {
        OpenOwnedCards(ownedCardsUIManager.Get());
    } else if (bounties) {
        OpenBounties(acceptedBountiesUiManager.Get());
    } else if (tags) {
        if (TagManager* panel = tagManager.Get()) panel->ToggleTagMenu(true, true, false);
    } else if (twitter) {
        if (NewsManager* feed = ManagerUtility::FindManager<NewsManager>()) feed->OpenTwitter(true);
    }
}

void HoverOpenAnchor::ToggleBigCollider(bool on) { transform()->SetLocalPosition(on ? bigPosition : defaultPosition); }

// ---------------------------------------------------------------------------------------------
// Close anchor

void HoverCloseAnchor::Start() {
    uiStateManager = ManagerUtility::FindManager<UIStateManager>();
    ownedCardsUIManager = ManagerUtility::FindManager<OwnedCardsUIManager>();
    acceptedBountiesUiManager = ManagerUtility::FindManager<AcceptedBountiesUiManager>();
    tagManager = ManagerUtility::FindManager<TagManager>();
    boxCollider2D = GetComponent<engine::BoxCollider2D>();
    managersLoaded = true;
    if (!tags && OnTouchDevice()) gameObject()->SetActive(false);
}

void HoverCloseAnchor::HandleFocusStart() {
    if (cardInventory) {
        if (OwnedCardsUIManager* panel = ownedCardsUIManager.Get()) panel->cursorInCollider = true;
    } else if (bounties) {
        if (AcceptedBountiesUiManager* panel = acceptedBountiesUiManager.Get()) panel->cursorInCollider = true;
    } else if (twitter) {
        if (NewsManager* feed = ManagerUtility::FindManager<NewsManager>()) feed->cursorInCollider = true;
    } else if (tags) {
        if (TagManager* panel = tagManager.Get()) panel->cursorInCollider = true;
    }
    checkUnfocussedTimer = 0.0f;
}

// The button unfocuses itself when its object is shown again or hidden; that is the panel opening
// or closing, not the pointer leaving it, and closing the panel from inside its own opening would
// hide it again at once.
void HoverCloseAnchor::OnEnable() {
    showingOrHiding = true;
    GenericUIButton::OnEnable();
    showingOrHiding = false;
}

void HoverCloseAnchor::OnDisable() {
    showingOrHiding = true;
    GenericUIButton::OnDisable();
    showingOrHiding = false;
}

void HoverCloseAnchor::HandleFocusEnd() {
    if (!managersLoaded || showingOrHiding) return;
    const InputManager* input = inputManager ? inputManager.Get() : ManagerUtility::FindManager<InputManager>();
    const bool haveInput = input && input->GetInput();
    if (cardInventory) {
        if (OwnedCardsUIManager* panel = ownedCardsUIManager.Get()) {
            panel->cursorInCollider = false;
            if (!(haveInput && input->GetLeftTrigger())) panel->ToggleOwnedCards(false, true, false, true, false, false);
        }
    } else if (bounties) {
        if (AcceptedBountiesUiManager* panel = acceptedBountiesUiManager.Get()) {
            panel->cursorInCollider = false;
            if (!(haveInput && input->GetRightShoulder())) panel->ToggleBounties(false, true, false);
        }
    } else if (tags) {
        const UIStateManager* states = uiStateManager.Get();
        if (states && !states->states.empty() && states->GetCurrentState() == UIStateManager::UIStateType::RoomState)
            if (TagManager* panel = tagManager.Get()) panel->ToggleTagMenu(false, true, false);
    } else if (twitter) {
        if (NewsManager* feed = ManagerUtility::FindManager<NewsManager>()) {
            feed->CloseTwitter(true, false);
            feed->cursorInCollider = false;
        }
    }
    checkUnfocussedTimer = std::numeric_limits<float>::lowest();
}

void HoverCloseAnchor::Update() {
    GenericUIButton::Update();
    checkUnfocussedTimer += engine::Time::deltaTime();
    if (checkUnfocussedTimer <= timeToCheckUnfocussed) return;
    checkUnfocussedTimer = 0.0f;
    const engine::BoxCollider2D* box = boxCollider2D.Get();
    if (!focussed && box && box->enabled()) HandleFocusEnd();
}

// ---------------------------------------------------------------------------------------------
// Click-to-open tab

void OpenAnchorClickCollider::HandleSelection() {
    const ControllerManager* controller = controllerManager.Get();
    if (controller && controller->controllerActive) return;
    if (cardInventory) {
        OpenOwnedCards(ManagerUtility::FindManager<OwnedCardsUIManager>());
    } else if (bounties) {
        OpenBounties(ManagerUtility::FindManager<AcceptedBountiesUiManager>());
    } else if (news) {
        if (NewsManager* feed = ManagerUtility::FindManager<NewsManager>()) feed->OpenTwitter(false);
    }
}

}  // namespace MwButtons
