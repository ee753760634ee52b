#pragma once
#include "engine/core/Component.h"
#include "engine/core/NotBuiltYet.h"
#include "island/IslandNodeCollider.h"

namespace CardGameIsland {

// The island map and the node the player stands on. The map itself (generation, travel, node
// resolution) is built with the island run; the card game reads the current node and returns to
// the map after a won battle's reward.
class IslandMapManager : public engine::Component {
public:
    IslandNodeCollider* currentNode = nullptr;

    IslandNodeCollider* CurrentNode() const { return currentNode; }
    bool OnFinalBattle() const {
        return currentNode && currentNode->nodeType == IslandNodeCollider::IslandNodeType::FinalBattle;
    }
    void ReturnToMap() { NOT_BUILT_YET("IslandMapManager::ReturnToMap"); }
};

}  // namespace CardGameIsland
