#pragma once
#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

// A bounce of an object's scale (a talking character, a highlight dot): the scale goes from the
// one it had when first started towards finalSize as the curve says, and keeps following the
// curve until stopped (a looping curve bounces for ever). It holds still while the game is
// paused unless animateOnPause is set.
class BasicScaleAnimate : public engine::Component {
public:
    engine::AnimationCurve curve;
    engine::Vector3 finalSize = engine::Vector3::one();
    bool animateOnEnable = false;
    bool animateOnPause = false;

    void OnEnable() override;
    void Update() override;

    // Remembers the object's scale, the first time only.
    void Initialize();
    void StartAnimation();
    void StopAnimation() { animating = false; }
    void ResetToDefaultSize();

    bool Animating() const { return animating; }
    engine::Vector3 StartingScale() const { return startingScale; }

private:
    engine::Vector3 startingScale = engine::Vector3::one();
    engine::Vector3 delta;
    float timer = 0.0f;
    bool animating = false;
    bool initialized = false;
};
