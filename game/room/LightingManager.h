#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"

namespace engine {
class ColorAdjustments;
class GameObject;
class Material;
}  // namespace engine

// The room's light through the day: the night sky in the windows darkens as the shop clock nears
// evening, and the whole room can be blacked out through its colour adjustment.
class LightingManager : public engine::Component {
public:
    // Shop hour to the night's share (clamped to 0..1).
    engine::AnimationCurve nightTransparencyCurve;
    // The night sky: its panes share the one material of their own made when the room is made.
    engine::Ref<engine::GameObject> nightSkyboxObject;
    engine::Color nightSkyboxStartColour{0.05f, 0.06f, 0.16f, 0.0f};
    engine::Color nightSkyboxEndColour{0.05f, 0.06f, 0.16f, 0.95f};
    engine::Ref<engine::GameObject> defaultPostProcessing;
    engine::Ref<engine::ColorAdjustments> colourAdjustments;
    float defaultPostExposure = 0.0f;
    std::shared_ptr<engine::Material> nightMat;
    std::shared_ptr<engine::Material> voidMat;

    void Awake() override;

    void AnimateLight(float shopHour);
    // The lighting of the hour the day starts at.
    void StartDay();
    void ToggleBlackRoomPostProcessing(bool on);
};
