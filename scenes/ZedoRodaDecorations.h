#pragma once

class UIStateManager;
namespace engine {
class GameObject;
}

// The shop room's decorations (from data/scenes/zedoRoda/decorations.json): the catalogue and
// the island's reward decorations with their pictures and room objects, the floors, rugs, wall
// segments and curtains they change, the decoration spots, the selector panel, the category
// switches and hint of editing, and the room's decoration-mode button.
namespace ZedoRodaDecorations {

struct Parts {
    engine::GameObject* root = nullptr;    // the manager root
    engine::GameObject* room = nullptr;    // the room's objects (its floor and walls are found by name)
    engine::GameObject* canvas = nullptr;  // the screen canvas
};

// Returns the editing state's screen (the switches and the hint).
engine::GameObject* Build(const Parts& parts);
// The editing state: its screen, its manager (the decorations'), the room's camera and the
// decoration and magazine buttons; back closes the panel, then leaves; the controller's
// alternate select removes.
void SetUpStates(UIStateManager& ui, engine::GameObject* screen, engine::GameObject* roomRig);
// A framed set poster (the card's art and the set's symbol) under a parent, as the room and the
// mail show it.
engine::GameObject* PosterFrame(engine::GameObject* parent);

}  // namespace ZedoRodaDecorations
