/*
 * Plays a curve of view angles on the camera, forward or backward; Run restarts the timer and
 * Update applies it until the last key.
 */
#include "game/room/FovAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

void FovAnimator::OnEnable() {
    if (!startOnEnable) return;
    Apply(0.0f);
    Run(false);
}

void FovAnimator::Apply(float t) {
    if (auto* camera = gameObject()->GetComponent<engine::Camera>()) camera->fieldOfView = curve.Evaluate(t);
}

void FovAnimator::ResetFOV() { Apply(0.0f); }

void FovAnimator::Run(bool backward) {
    reverse = backward;
    timer = 0.0f;
    animating = true;
}

void FovAnimator::Update() {
    if (!animating) return;
    const float duration = curve.LastKeyTime();
    timer += engine::Time::deltaTime();
    // The clamp makes the last step land exactly on the curve's end, or on its start in reverse.
    if (timer >= duration) {
        timer = duration;
        animating = false;
    }
    // At 0.5 s into a 2 s curve, reverse reads the curve at 1.5.
    Apply(reverse ? duration - timer : timer);
}
