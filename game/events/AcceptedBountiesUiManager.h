#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/ObjectTemplate.h"
#include "game/ui/SidePanel.h"

namespace engine {
class BoxCollider;
class BoxCollider2D;
class GameObject;
}  // namespace engine

// The accepted-requests side panel: one row per accepted request, opened from the side of the
// room; a card dragged from the collection onto a row fills that request.
class AcceptedBountiesUiManager : public engine::Component, public SidePanel {
public:
    engine::Ref<engine::BoxCollider> cardStandToDisableForBounties;
    std::vector<engine::Ref<engine::GameObject>> hoverOpenSections;
    engine::Ref<engine::BoxCollider2D> hoverCloseArea;
    engine::Ref<engine::GameObject> bountiesUI;
    // Content of the scroll container that holds the rows.
    engine::Ref<engine::GameObject> bountiesScrollingSection;
    // Row template of an attribute request (holds an MwButtons::AttributeBountyUIHandler).
    ObjectTemplate rowTemplate;
    engine::Ref<engine::GameObject> bountyNotiCircle;
    engine::Ref<engine::GameObject> newsTab;
    bool cursorInCollider = false;
    bool bountiesOpen = false;  // the panel is open
    bool triggerPressed = false;
    bool initialized = false;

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
    // Its hover anchors: the right shoulder held keeps it open when the pointer leaves.
    Kind SidePanelKind() const override { return Kind::Requests; }
    bool SidePanelOpen() const override { return bountiesOpen; }
    void OpenFromAnchor(bool) override { ToggleBounties(true, true, false); }
    void PointerOverPanel() override { cursorInCollider = true; }
    void PointerLeftPanel(bool holdButtonHeld) override {
        cursorInCollider = false;
        if (!holdButtonHeld) ToggleBounties(false, true, false);
    }
    void Initialize() { initialized = true; }

    void Update() override;
};
