/*
 * Once per interval, counted only in the Gameplay state, Update calls Spawn, which puts one copy
 * of the template at a random point between two marker transforms. The copies are tracked through
 * engine::Ref entries, and emptied entries are swept out before each count, so a copy that is gone
 * frees its place under the bound.
 */
#include "game/room/ObjectSpawner.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/GameStateUtility.h"
#include "game/core/RandomUtility.h"

void ObjectSpawner::Start() {
    if (maxSpawnedObjects <= 0)
        throw std::invalid_argument("The object spawner '" + gameObject()->name() +
                                    "' has no bound on its copies (maxSpawnedObjects " + std::to_string(maxSpawnedObjects) +
                                    "); they would pile up while the scene runs");
}

std::size_t ObjectSpawner::SpawnedCount() {
    std::erase_if(spawned, [](const engine::Ref<engine::GameObject>& copy) { return !copy; });
    return spawned.size();
}

void ObjectSpawner::Update() {
    if (GameStateUtility::gameState != GameStateUtility::GameState::Gameplay) return;
    timer += engine::Time::deltaTime();
    if (timer < frequencyToSpawn) return;
    // The overshoot is dropped, so at most one copy comes per frame: with an interval of 1 s and
    // frames of 0.4 s, one comes every 1.2 s.
    timer = 0.0f;
    Spawn();
}

void ObjectSpawner::Spawn() {
    const engine::Transform* lo = minSpawnBound.Get();
    const engine::Transform* hi = maxSpawnBound.Get();
    engine::Transform* parent = parentToSpawnUnder.Get();
    if (!toSpawn || !lo || !hi || !parent || maxSpawnedObjects <= 0) return;
    if (SpawnedCount() >= static_cast<std::size_t>(maxSpawnedObjects)) return;
    const engine::Vector3 a = lo->position(), b = hi->position();
    // Sorting each axis lets the two markers stand either way round: x at 3 and -2 still draws
    // from -2 to 3.
    const auto between = [](float p, float q) { return RandomUtility::Range(std::min(p, q), std::max(p, q)); };
    const engine::Vector3 at{between(a.x, b.x), between(a.y, b.y), between(a.z, b.z)};
    engine::GameObject* copy = toSpawn(parent->gameObject());
    if (!copy) return;
    copy->transform()->SetPosition(at);
    copy->transform()->SetRotation(parent->rotation());
    spawned.emplace_back(copy);
}
