#pragma once

class UIStateManager;
namespace engine {
class GameObject;
}

// The shop scene's tournament night: the deck comparison screen with its pick buttons and the
// card fans in front of the room camera, the seats and name plates at the table, the host's and
// the decks' room objects, the pre-battle words and the card battle's emitters.
namespace ZedoRodaTournament {

struct Parts {
    engine::GameObject* root = nullptr;     // the manager root
    engine::GameObject* room = nullptr;     // the room's objects
    engine::GameObject* canvas = nullptr;   // the screen canvas
    engine::GameObject* roomRig = nullptr;  // the room's camera rig
};

struct Screens {
    engine::GameObject* comparisonScreen = nullptr;
    engine::GameObject* comparisonManagerObject = nullptr;
};

// Builds the pieces; call after the shop's manager list stands.
Screens Build(const Parts& parts);
// Gives the deck comparison state its screen and manager.
void SetUpStates(UIStateManager& ui, const Screens& screens, engine::GameObject* roomRig);

}  // namespace ZedoRodaTournament
