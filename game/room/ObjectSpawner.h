#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/ObjectTemplate.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Makes copies of a template at random places inside a box (rain drops on the shop window,
// leaves in the street) every frequencyToSpawn seconds while the game is being played. At most
// maxSpawnedObjects of its copies exist at once: a spawner without that bound is the scene's data
// error, named at its start, since its copies would pile up for as long as the scene runs.
class ObjectSpawner : public engine::Component {
public:
    ObjectTemplate toSpawn;
    float frequencyToSpawn = 1.0f;
    engine::Ref<engine::Transform> parentToSpawnUnder;
    engine::Ref<engine::Transform> minSpawnBound;
    engine::Ref<engine::Transform> maxSpawnBound;
    std::int32_t maxSpawnedObjects = 0;

    void Start() override;
    void Update() override;

    void Spawn();
    // The copies that still exist.
    std::size_t SpawnedCount();

private:
    float timer = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> spawned;
};
