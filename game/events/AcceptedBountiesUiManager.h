#pragma once
#include "engine/core/Component.h"

// The accepted-requests side panel; built with the request screens.
class AcceptedBountiesUiManager : public engine::Component {
public:
    bool bountiesOpen = false;  // the panel is open

    bool GetBountiesOpen() const { return bountiesOpen; }
    void ToggleBounties(bool toggle, bool fromCollider, bool forceClose);
    // Shows or hides the requests badge.
    void ToggleNotiCircle(bool toggle);
};
