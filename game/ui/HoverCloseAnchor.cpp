#include "game/ui/HoverCloseAnchor.h"

#include <functional>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/ManagerUtility.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/UIStateManager.h"

namespace MwButtons {

namespace {
// Calls `apply` with whether a touch screen is used, now and whenever that changes.
void FollowTouchMode(engine::Component& owner, std::function<void(bool)> apply) {
    if (InputManager* input = ManagerUtility::FindManager<InputManager>())
        input->FollowTouchMode(owner, std::move(apply));
}

void Open(SidePanel* panel, bool hovered) {
    if (panel) panel->OpenFromAnchor(hovered);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Open anchor

void HoverOpenAnchor::Start() {
    defaultPosition = transform()->localPosition();
    bigPosition = defaultPosition;
    bigPosition.x -= kBigColliderShift;
    ownedCardsUIManager = SidePanel::Find(SidePanel::Kind::OwnedCards);
    acceptedBountiesUiManager = SidePanel::Find(SidePanel::Kind::Requests);
    tagManager = SidePanel::Find(SidePanel::Kind::Tags);
    // A finger reaches the owned-cards strip higher up the screen.
    if (cardInventory)
        FollowTouchMode(*this, [this](bool touch) {
            if (touch == lifted_) return;
            lifted_ = touch;
            if (touch) {
                // In the canvas's units, so the strip stands at the same place at every window size.
                liftLocal_ = engine::Vector3(0, kTouchLift, 0);
                transform()->SetLocalPosition(transform()->localPosition() + liftLocal_);
            } else {
                transform()->SetLocalPosition(transform()->localPosition() - liftLocal_);
            }
        });
}

void HoverOpenAnchor::HandleFocusStart() {
    if (cardInventory) {
        Open(ownedCardsUIManager.Get(), true);
    } else if (bounties) {
        Open(acceptedBountiesUiManager.Get(), true);
    } else if (tags) {
        Open(tagManager.Get(), true);
    } else if (twitter) {
        Open(SidePanel::Find(SidePanel::Kind::SocialFeed), true);
    }
}

// The touch screen's lift stays with the strip whichever width it has.
void HoverOpenAnchor::ToggleBigCollider(bool on) {
    transform()->SetLocalPosition((on ? bigPosition : defaultPosition) + (lifted_ ? liftLocal_ : engine::Vector3()));
}

// ---------------------------------------------------------------------------------------------
// Close anchor

void HoverCloseAnchor::Start() {
    uiStateManager = ManagerUtility::FindManager<UIStateManager>();
    ownedCardsUIManager = SidePanel::Find(SidePanel::Kind::OwnedCards);
    acceptedBountiesUiManager = SidePanel::Find(SidePanel::Kind::Requests);
    tagManager = SidePanel::Find(SidePanel::Kind::Tags);
    boxCollider2D = GetComponent<engine::BoxCollider2D>();
    managersLoaded = true;
    // A finger does not hover: only the tag menu keeps its close area on a touch screen.
    if (!tags) FollowTouchMode(*this, [this](bool touch) { gameObject()->SetActive(!touch); });
}

void HoverCloseAnchor::HandleFocusStart() {
    SidePanel* panel = nullptr;
    if (cardInventory) panel = ownedCardsUIManager.Get();
    else if (bounties) panel = acceptedBountiesUiManager.Get();
    else if (twitter) panel = SidePanel::Find(SidePanel::Kind::SocialFeed);
    else if (tags) panel = tagManager.Get();
    if (panel) panel->PointerOverPanel();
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
        if (SidePanel* panel = ownedCardsUIManager.Get()) panel->PointerLeftPanel(haveInput && input->GetLeftTrigger());
    } else if (bounties) {
        if (SidePanel* panel = acceptedBountiesUiManager.Get()) panel->PointerLeftPanel(haveInput && input->GetRightShoulder());
    } else if (tags) {
        const UIStateManager* states = uiStateManager.Get();
        if (states && !states->states.empty() && states->GetCurrentState() == UIStateManager::UIStateType::RoomState)
            if (SidePanel* panel = tagManager.Get()) panel->PointerLeftPanel(false);
    } else if (twitter) {
        if (SidePanel* feed = SidePanel::Find(SidePanel::Kind::SocialFeed)) feed->PointerLeftPanel(false);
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
        Open(SidePanel::Find(SidePanel::Kind::OwnedCards), true);
    } else if (bounties) {
        Open(SidePanel::Find(SidePanel::Kind::Requests), true);
    } else if (news) {
        Open(SidePanel::Find(SidePanel::Kind::SocialFeed), false);
    }
}

}  // namespace MwButtons
