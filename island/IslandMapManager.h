#pragma once
#include "engine/core/Component.h"
#include "island/IslandNodeCollider.h"

namespace CardGameIsland {

// The island map and the node the player stands on. The map itself (generation, travel, node
// resolution) is built with the island run; the card game reads the current node.
class IslandMapManager : public engine::Component {
public:
    IslandNodeCollider* currentNode = nullptr;

    IslandNodeCollider* CurrentNode() const { return currentNode; }
};

}  // namespace CardGameIsland
