#pragma once
#include "engine/core/NotBuiltYet.h"
#include "game/ui/GenericUIButton.h"

namespace MwButtons {

// The area over an opened side panel: the panel closes when the pointer leaves it. Its steps come
// with the side panels' hover anchors; the tag menu resets its timer and focus when it closes.
class HoverCloseAnchor : public GenericUIButton {
public:
    bool cardInventory = false;
    bool bounties = false;
    bool tags = false;
    bool twitter = false;
    static constexpr float timeToCheckUnfocussed = 0.2f;
    float checkUnfocussedTimer = 0.0f;
    bool managersLoaded = false;

    void HandleFocusStart() override { NOT_BUILT_YET("HoverCloseAnchor::HandleFocusStart"); }
    void HandleFocusEnd() override { NOT_BUILT_YET("HoverCloseAnchor::HandleFocusEnd"); }
};

}  // namespace MwButtons
