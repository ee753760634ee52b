#pragma once

class UIStateManager;
namespace engine {
class GameObject;
class RectTransform;
}

// The shop scene's season: the wall calendar with its month view and the store-event booking,
// the set preview screen, the release party's exit door, the evening tips, the rush-hour chance
// label, the scripted events of the first weeks, the rescue calls and the release parties' scripts.
namespace ZedoRodaSeason {

struct Parts {
    engine::GameObject* root = nullptr;     // the manager root
    engine::GameObject* room = nullptr;     // the room's objects
    engine::GameObject* canvas = nullptr;   // the screen canvas
    engine::GameObject* roomRig = nullptr;  // the room's camera rig
};

struct Screens {
    engine::GameObject* calendarScreen = nullptr;
    engine::RectTransform* calendarBoard = nullptr;
    engine::GameObject* calendarManagerObject = nullptr;
    engine::GameObject* previewScreen = nullptr;
};

// Builds the pieces; call after the shop's manager list and the evening screen stand.
Screens Build(const Parts& parts);
// Gives the calendar and set preview states their screens and managers.
void SetUpStates(UIStateManager& ui, const Screens& screens, engine::GameObject* roomRig);

}  // namespace ZedoRodaSeason
