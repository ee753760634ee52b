#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Material;
}

// Scrolls the picture of its object's own material (a conveyor, a flowing stream) and may blend
// its tint along a curve while it runs.
class MaterialAnimator : public engine::Component {
public:
    engine::AnimationCurve animationCurve;
    // The scroll follows the curve (else it is steady).
    bool offsetCurved = false;
    bool colourAnimate = false;
    engine::Vector2 offsetAnimation;  // texture scroll per second
    engine::Color startingColour = engine::Color::white();
    engine::Color endingColour = engine::Color::white();

    void Awake() override;
    void Update() override;

    // From the offset the material had when the object was made.
    void StartAnimation();
    void StopAnimation();
    void AnimateOffset(engine::Vector2 amount);

    bool Running() const { return running; }

private:
    std::shared_ptr<engine::Material> material;
    engine::Vector2 startingOffset;
    float timer = 0.0f;
    bool running = false;
};
