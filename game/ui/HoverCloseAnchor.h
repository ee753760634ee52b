#pragma once
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/core/ManagerUtility.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/SidePanel.h"

class UIStateManager;
namespace engine {
class BoxCollider2D;
class GameObject;
}  // namespace engine

namespace MwButtons {

// The strip at a screen edge that slides a side panel out when the pointer touches it. Each
// anchor serves the first panel whose flag is set; the panels are the subsystems' (SidePanel).
class HoverOpenAnchor : public GenericUIButton {
public:
    engine::Ref<engine::GameObject> matchingCloseAnchor;
    bool cardInventory = false;
    bool bounties = false;
    bool tags = false;
    bool twitter = false;
    ManagerUtility::ImplementationRef<SidePanel> ownedCardsUIManager;
    ManagerUtility::ImplementationRef<SidePanel> acceptedBountiesUiManager;
    ManagerUtility::ImplementationRef<SidePanel> tagManager;
    engine::Vector3 defaultPosition;
    engine::Vector3 bigPosition;

    // How far a touch device lifts the owned-cards strip (in its canvas's units: clear of the
    // money and the reputation above it), and how far the wide strip reaches left.
    static constexpr float kTouchLift = 450.0f;
    static constexpr float kBigColliderShift = 130.0f;

    void Start() override;
    void HandleFocusStart() override;
    void ToggleBigCollider(bool on);

private:
    bool lifted_ = false;
    engine::Vector3 liftLocal_;
};

// The area over an opened side panel: the panel closes when the pointer leaves it, unless the
// panel's hold button is held. The tag menu resets its timer and focus when it closes.
class HoverCloseAnchor : public GenericUIButton {
public:
    engine::Ref<UIStateManager> uiStateManager;
    ManagerUtility::ImplementationRef<SidePanel> ownedCardsUIManager;
    ManagerUtility::ImplementationRef<SidePanel> acceptedBountiesUiManager;
    ManagerUtility::ImplementationRef<SidePanel> tagManager;
    engine::Ref<engine::BoxCollider2D> boxCollider2D;
    bool cardInventory = false;
    bool bounties = false;
    bool tags = false;
    bool twitter = false;
    static constexpr float timeToCheckUnfocussed = 0.2f;
    float checkUnfocussedTimer = 0.0f;
    bool managersLoaded = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void HandleFocusStart() override;
    void HandleFocusEnd() override;

private:
    bool showingOrHiding = false;
};

// A panel's tab that opens it on a click rather than a hover.
class OpenAnchorClickCollider : public GenericUIButton {
public:
    bool cardInventory = false;
    bool bounties = false;
    bool news = false;
    bool slideOutWhenClicked = true;

    void HandleSelection() override;
};

}  // namespace MwButtons
