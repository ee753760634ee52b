#pragma once
#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"

// The field of view of the camera on its object, along a curve whose last key is its length.
class FovAnimator : public engine::Component {
public:
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 60.0f, 1.0f, 60.0f);
    bool startOnEnable = false;

    void OnEnable() override;
    void Update() override;

    void StartForwardAnimation() { Run(false); }
    void StartReverseAnimation() { Run(true); }
    void StopAnimation() { animating = false; }
    // The field of view at the curve's start.
    void ResetFOV();

    bool Animating() const { return animating; }

private:
    void Run(bool backward);
    void Apply(float t);

    float timer = 0.0f;
    bool reverse = false;
    bool animating = false;
};
