#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/ObjectTemplate.h"
#include "game/ui/SidePanel.h"

class AudioManager;
class BountyBoard;
class InputManager;
class PauseManager;
class UIElementAnimate;
namespace engine {
class BoxCollider;
class BoxCollider2D;
class GameObject;
}  // namespace engine
namespace MwButtons {
class HoverCloseAnchor;
}

// The accepted-requests side panel: one row per accepted request, opened from the side of the
// room or held open with the right shoulder; a card dragged from the collection onto a row fills
// that request.
class AcceptedBountiesUiManager : public engine::Component, public SidePanel {
public:
    engine::Ref<engine::GameObject> hoverCloneParent;
    engine::Ref<engine::BoxCollider> cardStandToDisableForBounties;
    // The controller hint (the left trigger's) that pulses while the panel is open, until used.
    engine::Ref<UIElementAnimate> leftTriggerIconAnimate;
    std::vector<engine::Ref<engine::GameObject>> hoverOpenSections;
    engine::Ref<engine::GameObject> roomManagers;
    engine::Ref<engine::BoxCollider2D> hoverCloseArea;
    // The object that holds the requests' BountyBoard; the scene's board when none is set.
    engine::Ref<engine::GameObject> bountyBoard;
    engine::Ref<engine::GameObject> bountiesUI;
    // Content of the scroll container that holds the rows.
    engine::Ref<engine::GameObject> bountiesScrollingSection;
    // Row of the card-list request kind; the panel never draws one.
    ObjectTemplate acceptedBountyPrefab;
    // Row of an attribute request (holds an MwButtons::AttributeBountyUIHandler).
    ObjectTemplate attributeBounty;
    engine::Ref<engine::GameObject> bountyNotiCircle;
    engine::Ref<engine::GameObject> newsTab;
    bool cursorInCollider = false;
    engine::Ref<MwButtons::HoverCloseAnchor> hoverCloseAnchor;
    engine::Ref<InputManager> inputManager;
    engine::Ref<PauseManager> pauseManager;
    bool bountiesOpen = false;  // the panel is open
    engine::Ref<AudioManager> audioManager;
    bool triggerPressed = false;
    bool initialized = false;

    // Finds the close anchor on the close area and the input, audio and pause managers.
    void Start() override;
    // The controller's shortcut: the right shoulder holds the panel (and, in the room, the
    // owned cards) open.
    void Update() override;

    bool GetBountiesOpen() const { return bountiesOpen; }
    void ToggleBounties(bool toggle, bool fromCollider, bool forceClose);
    // Clears and draws the rows again.
    void RenderBounties();
    void RenderAttributeBounties();
    void CloseBountiesFromMobileButton() { ToggleBounties(false, false, true); }
    void ToggleHoverOpenSections(bool toggle);
    // Shows or hides the requests badge.
    void ToggleNotiCircle(bool toggle);
    void ToggleCursorInCollider(bool toggle) { cursorInCollider = toggle; }
    void Initialize() { initialized = true; }

    // Its hover anchors: the right shoulder held keeps it open when the pointer leaves.
    Kind SidePanelKind() const override { return Kind::Requests; }
    bool SidePanelOpen() const override { return bountiesOpen; }
    void OpenFromAnchor(bool) override { ToggleBounties(true, true, false); }
    void PointerOverPanel() override { cursorInCollider = true; }
    void PointerLeftPanel(bool holdButtonHeld) override {
        cursorInCollider = false;
        if (!holdButtonHeld) ToggleBounties(false, true, false);
    }

private:
    BountyBoard* Board() const;
    void Play(const char* sound);
    void Open();
    void Close();
};
