#pragma once
#include <cstdint>

#include "game/core/types/SavedStateTypes.h"

namespace CardGameIsland {

// A node of the island map. The node itself is built with the island; the save slot already
// stores each node's type, and the card game asks whether it is the run's first battle.
class IslandNodeCollider {
public:
    using IslandNodeType = SavedRecords::IslandNodeType;

    IslandNodeType nodeType = IslandNodeType::Battle;
    bool firstBattle = false;

    bool FirstBattle() const { return firstBattle; }
};

}  // namespace CardGameIsland
