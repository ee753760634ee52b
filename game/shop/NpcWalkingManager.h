#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/core/types/CastTypes.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Walks figures straight to a point of the room, outside the waypoint graph (room staging).
class NpcWalkingManager : public engine::Component {
public:
    struct CurrentlyWalkingNpc {
        engine::Ref<engine::GameObject> model;
        engine::Vector3 goal;
        std::shared_ptr<CastRecords::NPC> npc;
    };
    std::vector<CurrentlyWalkingNpc> currentlyWalkingNpcs;

    void Update() override;
    void StartWalkingTowardsPoint(engine::GameObject* figure, const engine::Transform& target,
                                  CastRecords::CustomerAnimationType walkAnimation);
};
