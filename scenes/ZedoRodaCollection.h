#pragma once

namespace engine {
class GameObject;
}
class UIStateManager;

// The shop's collection: the binder on the counter with its view and its cards on the wall, and
// the owned-cards side panel with its pooled tiles.
namespace ZedoRodaCollection {

struct Parts {
    engine::GameObject* root = nullptr;    // the manager root
    engine::GameObject* room = nullptr;    // the room's objects
    engine::GameObject* canvas = nullptr;  // the screen canvas
};

struct Screens {
    engine::GameObject* binderRig = nullptr;
    engine::GameObject* binderScreen = nullptr;
    engine::GameObject* binderObject = nullptr;  // the binder manager's object
    engine::GameObject* collection = nullptr;    // the panel with its handle
};

Screens Build(const Parts& parts);
// The binder's state shows its view with the collection beside it.
void SetUpStates(UIStateManager& ui, const Screens& screens);

}  // namespace ZedoRodaCollection
