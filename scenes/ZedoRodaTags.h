#pragma once

class UIStateManager;
namespace engine {
class GameObject;
}

// The shop scene's price tags: the tag kinds (scene data) with their generated pictures, the tag
// menu at the room's left edge, the tag selection screen and the cursor's image of a dragged tag.
namespace ZedoRodaTags {

struct Parts {
    engine::GameObject* root = nullptr;    // the manager root
    engine::GameObject* canvas = nullptr;  // the screen canvas
    engine::GameObject* cursor = nullptr;  // the software cursor
};

struct Screens {
    engine::GameObject* tagUi = nullptr;  // the menu and its handle, shown where tags are
    engine::GameObject* selectionScreen = nullptr;
};

// Builds the pieces; call after the shop's manager list stands under the root.
Screens Build(const Parts& parts);
// The room shows the tags; the selection state shows its screen.
void SetUpStates(UIStateManager& ui, const Screens& screens);

}  // namespace ZedoRodaTags
