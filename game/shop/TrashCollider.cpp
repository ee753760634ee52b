/*
 * Puts a piece of trash out with a random look, reports clicks on it to the TrashManager and plays
 * the particles for each result. The object itself stays when cleaned: its looks are hidden and
 * its collider turned off, so EnableTrash can use it again.
 */
#include "game/shop/TrashCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/RandomUtility.h"
#include "game/shop/TrashManager.h"

namespace {
void Emit(const engine::Ref<engine::ParticleSystem>& particles, int count) {
    if (engine::ParticleSystem* p = particles.Get()) p->Emit(count);
}

void ToggleCollider(engine::GameObject& go, bool on) {
    if (auto* box = go.GetComponent<engine::BoxCollider>()) box->SetEnabled(on);
}
}  // namespace

void TrashCollider::HandleSelection() {
    WorldCollider::HandleSelection();
    if (TrashManager* m = manager.Get()) m->TrashClicked(this);
}

void TrashCollider::EnableTrash() {
    ToggleCollider(*gameObject(), true);
    if (engine::GameObject* looks = spriteParent.Get()) {
        const auto& children = looks->children();
        for (const auto& child : children) child->SetActive(false);
        // The upper bound of Range is excluded, so four looks give an index from 0 to 3. Without
        // any looks there is no valid index to draw.
        if (!children.empty())
            children[static_cast<std::size_t>(RandomUtility::Range(0, static_cast<std::int32_t>(children.size())))]->SetActive(true);
    }
    // Without this the counter stays at 0 and every later click would count it below zero, so a
    // piece put out again could never be cleaned.
    if (TrashManager* m = manager.Get()) m->SetClicksLeft(this, m->ClicksToClean());
}

void TrashCollider::HandleClickNotDestroyed() { Emit(dustParticlesClick, 3); }

void TrashCollider::HandleClickDestroyed() {
    Emit(dustParticlesFinish, 50);
    Emit(sparkleParticlesFinish, 6);
    if (engine::GameObject* looks = spriteParent.Get())
        for (const auto& child : looks->children()) child->SetActive(false);
    // With the collider off, a cleaned piece takes no more clicks until EnableTrash.
    ToggleCollider(*gameObject(), false);
}
