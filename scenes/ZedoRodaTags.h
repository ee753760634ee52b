#pragma once

#include <cstdint>
#include <string>

class TagManager;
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
// Adds the tag kinds of the tag file's text (`key` names it in messages), each with its colour
// and picture. A number out of its range stops the read with the file, the row and the field named.
void LoadTags(TagManager& tags, const std::string& json, const std::string& key);
inline constexpr std::int32_t kMaxTagsInPack = 100;
inline constexpr std::int32_t kMaxTagReputation = 1000;

}  // namespace ZedoRodaTags
