#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

// A tilt or swing of the object's local rotation around a rest rotation along a curve: the
// rotation is the rest rotation plus toRotate times the curve's value. Forward runs the curve
// from its start, reverse from its end back to the start. A curve that loops or ping-pongs after
// its last key runs on; any other holds its end pose. It holds still while the game is paused
// unless runOnPause is set.
class AmbientRotation : public engine::Component {
public:
    engine::Vector3 toRotate;
    engine::AnimationCurve tiltCurve;
    bool randomizeStartTimer = false;
    bool runOnPause = false;
    engine::Event<> onAnimationFinish;
    float tiltSpeed = 1.0f;
    bool animateOnAwake = false;

    void Awake() override;
    void Update() override;

    // Forward from curve time 0, or from a random time in [0, 3] s when randomizeStartTimer.
    void StartForwardRotation();
    // Back from the curve's end towards its start.
    void StartReverseRotation();
    void StopRotation() { animating = false; }
    // Back to the rest pose (the run, if any, goes on from where it was).
    void ResetToDefault();
    // The current local rotation becomes the rest pose.
    void SetDefaultRotation();
    // Seconds of curve time left of the running swing.
    float GetTimeLeft() const;
    float TiltTimer() const { return tiltTimer; }
    void SetTiltTimer(float value) { tiltTimer = value; }

    bool Animating() const { return animating; }
    bool Looping() const { return looping; }
    engine::Vector3 DefaultRotation() const { return defaultRotation; }

private:
    float Duration() const { return tiltCurve.LastKeyTime(); }
    void Apply();

    engine::Vector3 defaultRotation;
    float tiltTimer = 0.0f;
    float direction = 1.0f;
    bool looping = false;
    bool animating = false;
    bool finished = false;
};
