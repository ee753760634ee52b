#pragma once
#include "engine/core/Component.h"
#include "engine/core/NotBuiltYet.h"

namespace CardGameIsland {

// The card table's drone, which projects the play areas and slimes the loser. Built with the
// island's music and drone; the card game puts it back at its starting pose before each battle.
class DroneManager : public engine::Component {
public:
    void ResetDronePosition() { NOT_BUILT_YET("DroneManager::ResetDronePosition"); }
};

}  // namespace CardGameIsland
