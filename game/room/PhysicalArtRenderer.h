#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "game/core/types/CardTypes.h"

namespace engine {
class Material;
class MeshRenderer;
class Transform;
}  // namespace engine

// The art of a 3D card or booster: the card's picture on the art mesh, cropped and placed by the
// card's art placement; on a shiny card it slides as the card turns, so the foil seems to catch
// the light.
class PhysicalArtRenderer : public engine::Component {
public:
    static constexpr float rotationMidpoint = 180.0f;

    engine::Ref<engine::MeshRenderer> cardArt;
    float foilOffsetFactor = 400.0f;
    engine::Ref<engine::Transform> transformToCheckForParralax;
    engine::Vector2 defaultTiling{1.0f, 1.0f};
    std::shared_ptr<engine::Material> artMaterial;
    engine::Vector2 defaultArtOffset;
    bool parralaxArt = false;

    // A foil offset factor of 0 divides by nothing: the scene's data error.
    void Start() override;
    void Update() override;

    void SetArt(const Types::Card& card);
    void FudgeArtOffset(float dx, float dy);
};
