#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/NotBuiltYet.h"

namespace CardGameIsland {

// The card table's drone, which projects the play areas and slimes the loser. Built with the
// island's music and drone; the card table decides when it flies and flashes.
class DroneManager : public engine::Component {
public:
    enum class DroneRoutine : std::int32_t {
        ProjectPlayerCreatures = 0,
        ProjectPlayerSupports = 1,
        ProjectOpponentCreatures = 2,
        ProjectOpponentSupports = 3,
        FlyAway = 4,
        SlimeOpponent = 5,
        SlimePlayer = 6,
    };

    void ResetDronePosition() { NOT_BUILT_YET("DroneManager::ResetDronePosition"); }
    void StartDroneRoutine(DroneRoutine) { NOT_BUILT_YET("DroneManager::StartDroneRoutine"); }
    // The projection's flash; the card table raises the pitch with each area it projects.
    void FlashProjection(float) { NOT_BUILT_YET("DroneManager::FlashProjection"); }
    void ToggleDroneEngineSfx(bool) { NOT_BUILT_YET("DroneManager::ToggleDroneEngineSfx"); }
};

}  // namespace CardGameIsland
