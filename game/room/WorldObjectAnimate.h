#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class SpriteRenderer;
}

// The animation of a room object's position, rotation, scale or sprite colour along a curve
// whose length is the time of its last key: each animated value is its start value plus its
// change times the curve's value. Played forward, a curve that holds after its last key ends
// there (onEnd); played backward, the object runs back to and holds the curve's start. It holds
// still while the game is paused unless animateOnPause is set, and steps after the other
// per-frame updates.
class WorldObjectAnimate : public engine::Component {
public:
    engine::AnimationCurve curve;
    bool animatePosition = false;
    engine::Vector3 positionDelta;
    // Animate the world position instead of the local one.
    bool worldPosition = false;
    bool animateRotation = false;
    engine::Vector3 rotationDelta;
    // Curve time per second of the rotation; 0 counts as 1.
    float rotationFactor = 1.0f;
    bool animateScale = false;
    engine::Vector3 scaleDelta;
    bool animateColour = false;
    engine::Color finalColour = engine::Color::white();
    bool animateOnEnable = false;
    bool animateOnPause = false;
    engine::Event<> onEnd;

    engine::Vector3 startPosition;
    engine::Vector3 startRotation;
    engine::Vector3 startScale = engine::Vector3::one();
    engine::Color startingColour = engine::Color::white();
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float animationTimer = 0.0f;
    float animationTimerMax = 0.0f;
    bool oneShot = true;
    bool animating = false;
    bool initialized = false;
    bool reverse = false;

    void Awake() override { Initialize(false); }
    void OnEnable() override;
    void LateUpdate() override;

    // Takes the start state: the first time, or again when forced.
    void Initialize(bool force);
    void StartForwardAnimation() { Run(false); }
    void StartBackwardAnimation() { Run(true); }
    // Back to the start state; whether it is animating is not changed.
    void ResetAnimation();
    // Jumps to the end at once: the curve's last key, onEnd, and no more steps.
    void FinishAnimation();

private:
    void Run(bool backward);
    void ResetTransform();
    void EvaluateAt(float t);
    void SetPosition(const engine::Vector3& position);
};
