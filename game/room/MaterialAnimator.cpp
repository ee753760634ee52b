/*
 * Scrolls a material's texture offset every frame while running and can blend its tint. Awake
 * keeps the material and its first offset, which StartAnimation returns to, so restarts do not add
 * up. The animation runs until StopAnimation, which leaves the offset and tint where they are.
 */
#include "game/room/MaterialAnimator.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void MaterialAnimator::Awake() {
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) material = renderer->material();
    if (material) startingOffset = material->GetTextureOffset(engine::Material::kBaseMap);
}

void MaterialAnimator::StartAnimation() {
    if (material) material->SetTextureOffset(engine::Material::kBaseMap, startingOffset);
    timer = 0.0f;
    running = true;
}

void MaterialAnimator::StopAnimation() {
    running = false;
    timer = 0.0f;
}

void MaterialAnimator::AnimateOffset(engine::Vector2 amount) {
    if (!material) return;
    const engine::Vector2 offset = material->GetTextureOffset(engine::Material::kBaseMap);
    material->SetTextureOffset(engine::Material::kBaseMap, {offset.x + amount.x, offset.y + amount.y});
}

void MaterialAnimator::Update() {
    if (!running || !material) return;
    const float dt = engine::Time::deltaTime();
    timer += dt;
    const float a = animationCurve.Evaluate(timer);
    // The curve scales the speed, not the position: at 0.5 per second, a 0.02 s frame and a curve
    // value of 0.5 move the texture by 0.005.
    const float step = dt * (offsetCurved ? a : 1.0f);
    AnimateOffset({offsetAnimation.x * step, offsetAnimation.y * step});
    if (colourAnimate) material->SetColorValue(engine::Color::Lerp(startingColour, endingColour, std::clamp(a, 0.0f, 1.0f)));
}
