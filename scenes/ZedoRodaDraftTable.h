#pragma once

class UIStateManager;
namespace engine {
class GameObject;
}

// The shop scene's booster draft table: the table with its twelve booster places, the guests'
// seats, the points the boosters slide to, the guests' hand, the collider that starts the night,
// and the camera looking down on the table while the player picks.
namespace ZedoRodaDraftTable {

// Builds the table under the room; call after the shop's manager list stands.
void Build(engine::GameObject& room, engine::GameObject& managerRoot, UIStateManager& ui);

}  // namespace ZedoRodaDraftTable
