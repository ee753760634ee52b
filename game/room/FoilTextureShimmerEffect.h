#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
}

// The shine of a shiny card's flat face: the shine picture's opacity follows a curve, each
// face starting at its own point of it.
class FoilTextureShimmerEffect : public engine::Component {
public:
    engine::Color defaultColour;
    engine::Ref<engine::Image> image;
    float alphaMin = 0.25f;
    float alphaMax = 0.75f;
    engine::AnimationCurve curve;
    float curveTimer = 0.0f;
    float curveSpeed = 1.0f;

    void Awake() override;
    void Update() override;
};
