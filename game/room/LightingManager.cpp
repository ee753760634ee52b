/*
 * Blends the night sky's colour by the shop hour and blacks the room out through its exposure.
 * Awake prepares both: it makes the night material that AnimateLight recolours and records the
 * exposure that ToggleBlackRoomPostProcessing later restores, so it has to run first.
 */
#include "game/room/LightingManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/ColorAdjustments.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ShopDay.h"

void LightingManager::Awake() {
    if (engine::GameObject* sky = nightSkyboxObject.Get()) {
        const auto panes = sky->GetComponentsInChildren<engine::MeshRenderer>(true);
        if (!panes.empty()) {
            // One copy serves all the panes, so a single colour change reaches every window and
            // the source material stays untouched.
            nightMat = engine::Material::CopyOf(*panes.front()->material());
            nightMat->SetColorValue(nightSkyboxStartColour);
            for (engine::MeshRenderer* pane : panes) pane->SetMaterial(nightMat);
        }
    }
    // A colour adjustment set in the scene wins over the one found on the profile object.
    if (!colourAdjustments)
        if (engine::GameObject* profile = defaultPostProcessing.Get())
            colourAdjustments = profile->GetComponent<engine::ColorAdjustments>();
    if (const engine::ColorAdjustments* adjustments = colourAdjustments.Get()) defaultPostExposure = adjustments->postExposure;
}

void LightingManager::AnimateLight(float shopHour) {
    if (!nightMat) return;
    // Clamped so that a curve that overshoots cannot push the colour past either end. With alphas
    // of 0 and 0.95, a share of 0.5 gives 0.475.
    const float a = std::clamp(nightTransparencyCurve.Evaluate(shopHour), 0.0f, 1.0f);
    const engine::Color& s = nightSkyboxStartColour;
    const engine::Color& e = nightSkyboxEndColour;
    nightMat->SetColorValue({s.r + (e.r - s.r) * a, s.g + (e.g - s.g) * a, s.b + (e.b - s.b) * a, s.a + (e.a - s.a) * a});
}

void LightingManager::StartDay() { AnimateLight(ShopDay::GetTurnStartHour()); }

void LightingManager::ToggleBlackRoomPostProcessing(bool on) {
    if (engine::ColorAdjustments* adjustments = colourAdjustments.Get())
        adjustments->postExposure = on ? -100.0f : defaultPostExposure;
}
