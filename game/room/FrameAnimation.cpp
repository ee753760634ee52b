/*
 * Swaps the texture of a mesh's material on a timer. Awake makes the material, and without one
 * Update does nothing.
 */
#include "game/room/FrameAnimation.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void FrameAnimation::Awake() {
    engine::MeshRenderer* renderer = mesh.Get();
    if (!renderer) renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    // A copy of its own: the frames change this mesh only.
    material = renderer->sharedMaterial() ? engine::Material::CopyOf(*renderer->sharedMaterial()) : engine::Material::Create();
    renderer->SetMaterial(material);
}

void FrameAnimation::Update() {
    if (!material || frames.empty()) return;
    frameTimer += engine::Time::deltaTime();
    // At most one frame changes per update and the surplus time is dropped: with 0.1 s and steps
    // of 0.04 s, the change comes at 0.12 s.
    if (frameTimer <= frameChangeTime) return;
    frameTimer = 0.0f;
    currentFrame = (currentFrame + 1) % static_cast<int>(frames.size());
    material->SetMainTexture(frames[static_cast<std::size_t>(currentFrame)]);
}
