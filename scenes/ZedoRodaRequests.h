#pragma once

class AcceptedBountiesUiManager;
class BountyBoard;
class UIStateManager;
namespace engine {
class GameObject;
}

// The shop scene's requests side panel on the room's canvas: the panel with one row per accepted
// request, its tab at the right edge with the count badge, and the row a request is drawn in.
namespace ZedoRodaRequests {

struct Parts {
    engine::GameObject* canvas = nullptr;
    AcceptedBountiesUiManager* panel = nullptr;
    BountyBoard* board = nullptr;
    UIStateManager* ui = nullptr;
    // The social feed's tab, hidden while the panel is open.
    engine::GameObject* newsTab = nullptr;
};

void Build(const Parts& parts);

}  // namespace ZedoRodaRequests
