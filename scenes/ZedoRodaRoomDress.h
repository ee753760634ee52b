#pragma once

class UIStateManager;
namespace engine {
class GameObject;
}

// The shop room's dress for the weather and the hour: the sky, rain and night in the far wall's
// windows, their curtains (drawn with the door), the drapes the player can pull wider, the radio
// on the counter and the handwritten letter screen.
namespace ZedoRodaRoomDress {

struct Parts {
    engine::GameObject* root = nullptr;    // the manager root
    engine::GameObject* room = nullptr;    // the room's objects (with the windows "Window 0".."Window 3")
    engine::GameObject* canvas = nullptr;  // the screen canvas
};

// Returns the letter screen.
engine::GameObject* Build(const Parts& parts);
// The letter state shows the letter screen with the letter manager's object.
void SetUpStates(UIStateManager& ui, engine::GameObject* root, engine::GameObject* letterScreen,
                 engine::GameObject* roomRig);

}  // namespace ZedoRodaRoomDress
