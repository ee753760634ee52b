#pragma once
#include <cstdint>

#include "game/core/types/SavedStateTypes.h"

namespace CardGameIsland {

// A node of the island map. The node itself is built with the island; the save slot already
// stores each node's type.
class IslandNodeCollider {
public:
    using IslandNodeType = SavedRecords::IslandNodeType;
};

}  // namespace CardGameIsland
