#pragma once

#include "engine/core/Object.h"
#include "game/ui/WorldCollider.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine
class TrashManager;

// One piece of trash on the shop floor: it shows one of its looks and is cleaned by clicks.
class TrashCollider : public WorldCollider {
public:
    engine::Ref<engine::GameObject> spriteParent;  // each child is one look
    engine::Ref<engine::ParticleSystem> dustParticlesClick, dustParticlesFinish, sparkleParticlesFinish;
    engine::Ref<TrashManager> manager;

    void HandleSelection() override;

    void AssignManager(TrashManager* trashManager) { manager = trashManager; }
    // Puts the piece out: its collider on, one look at random, and as many clicks left as the
    // manager says a piece needs.
    void EnableTrash();
    void HandleClickNotDestroyed();
    void HandleClickDestroyed();
};
