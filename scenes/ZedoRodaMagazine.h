#pragma once

class UIStateManager;
namespace engine {
class GameObject;
}

// The shop scene's card magazine: the booklet screen with its cover, section tabs, editorial
// pages and the templates of the set and ban-list pages (from data/scenes/zedoRoda/magazine.json),
// the room's magazine button and the stack of magazines on the counter.
namespace ZedoRodaMagazine {

struct Parts {
    engine::GameObject* root = nullptr;    // the manager root
    engine::GameObject* room = nullptr;    // the room's objects
    engine::GameObject* canvas = nullptr;  // the screen canvas
};

// Returns the magazine screen.
engine::GameObject* Build(const Parts& parts);
// The magazine state's screen, manager and camera; the room shows the magazine button.
void SetUpStates(UIStateManager& ui, engine::GameObject* screen, engine::GameObject* managerObject, engine::GameObject* roomRig);

}  // namespace ZedoRodaMagazine
