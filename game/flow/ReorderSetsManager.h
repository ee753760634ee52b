#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/ObjectTemplate.h"
#include "game/core/SaveUtility.h"
#include "game/core/types/CardTypes.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The main menu's set-order screen: for one save slot, the sets not yet out in the order they
// will be released, each row with its name and a few of its cards, moved up and down; closing
// the screen writes the order into the slot.
class ReorderSetsManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> reorderSetParent;
    // The rows' container; its grandparent carries the scrolling container.
    engine::Ref<engine::Transform> setComponentParent;
    ObjectTemplate setComponentTemplate;
    bool reorderingSets = false;
    std::shared_ptr<SaveUtility::SaveData> saveData;
    std::vector<std::int32_t> setOrder;

    // Closes the screen on the back input while it is open.
    void Update() override;

    void ToggleReorderSetsMenu(bool toggle);
    void LoadSaveData(const std::shared_ptr<SaveUtility::SaveData>& toLoad);
    void RenderSets(bool firstRender, const std::shared_ptr<Types::Set>& lastFocussedSet);
    void MoveSet(const std::shared_ptr<Types::Set>& set, bool up);
    // True when the slot was saved.
    bool SaveOrder();
    void ToggleVariable() { reorderingSets = false; }
};
