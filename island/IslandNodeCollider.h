#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "game/core/types/SavedStateTypes.h"
#include "island/CardGameArenaManagers.h"

namespace CardGameIsland {

// A node of the island map: a battle, a vending machine, a campfire or an empty stop. The scene
// places the nodes and links them; the map generation may replace a node's type.
class IslandNodeCollider {
public:
    using IslandNodeType = SavedRecords::IslandNodeType;

    IslandNodeType nodeType = IslandNodeType::Battle;
    // Reachable from this node, in the scene's order.
    std::vector<IslandNodeCollider*> nextNodes;
    bool startingNode = false;
    // The character met in a battle here, the hover text and the arena enabled for the battle.
    std::string opponentName;
    std::string descriptionText;
    CardGameArenaManagers::ArenaType arenaType = CardGameArenaManagers::ArenaType::Jungle;
    std::int32_t scoreToWin = 20;
    // Shown as a Mystery node whatever type it hides.
    bool mysteryNode = false;
    bool firstBattle = false;
    std::int32_t id = 0;
    // Where the scene places the node on the map (map units).
    engine::Vector2 position;

    // What the map shows of the node.
    std::string iconName;
    std::string modifierIconName;  // empty: the modifier icon is hidden
    bool focusable = true;
    bool selectable = false;
    bool active = true;  // lit (white) or dimmed (0.7 grey)
    // Controller links among the nodes reachable from the current one.
    IslandNodeCollider* upSelectionObject = nullptr;
    IslandNodeCollider* downSelectionObject = nullptr;
    bool arrivalShown = false;

    std::int32_t Id() const { return id; }
    bool MysteryNode() const { return mysteryNode; }
    bool FirstBattle() const { return firstBattle; }
    void ToggleSelectable(bool on) { selectable = on; }
    void ToggleActive(bool on) { active = on; }
};

}  // namespace CardGameIsland
