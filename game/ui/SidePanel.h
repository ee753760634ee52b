#pragma once
#include <cstdint>

// One of the shop screen's side panels (owned cards, accepted requests, price tags, the social
// feed) as the framework sees it: its hover anchors open and close it, and the cursor and the
// back exit ask whether it is open. Each panel's manager implements it; the framework finds a
// panel through the registry by its kind.
class SidePanel {
public:
    enum class Kind : std::int32_t { OwnedCards = 0, Requests = 1, Tags = 2, SocialFeed = 3 };

    virtual ~SidePanel() = default;
    virtual Kind SidePanelKind() const = 0;
    virtual bool SidePanelOpen() const = 0;
    // Its open anchor was touched by the pointer (hovered), or its tab was clicked.
    virtual void OpenFromAnchor(bool hovered) = 0;
    // The pointer is over the opened panel.
    virtual void PointerOverPanel() = 0;
    // The pointer left the opened panel; holdButtonHeld when the button that keeps this panel
    // open is held.
    virtual void PointerLeftPanel(bool holdButtonHeld) = 0;

    // The scene's panel of that kind, or nullptr.
    static SidePanel* Find(Kind kind);
};
