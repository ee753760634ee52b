#pragma once

class UIStateManager;
namespace engine {
class GameObject;
}

// The shop scene's weekly goals, daily rank and tax: the goal panel of the room, the goal offer
// and reward-claim screens, the evening's rank reveal with its letters, and the tax display.
namespace ZedoRodaGoals {

struct Parts {
    engine::GameObject* root = nullptr;    // the manager root
    engine::GameObject* canvas = nullptr;  // the screen canvas
};

struct Screens {
    engine::GameObject* offerScreen = nullptr;
    engine::GameObject* claimScreen = nullptr;
};

// Builds the pieces; call after the shop's manager list and the evening screen stand.
Screens Build(const Parts& parts);
// The offer and claim states get their screens.
void SetUpStates(UIStateManager& ui, const Screens& screens);

}  // namespace ZedoRodaGoals
