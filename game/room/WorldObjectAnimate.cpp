/*
 * Writes curve-driven values to the transform and sprite colour in LateUpdate. A run captures the
 * start state if none is held, snaps the transform back to it, then advances a timer from which
 * each frame's values are computed. Nothing builds on the previous frame's result, so rounding
 * does not add up, but the stored start state decides where every run plays.
 */
#include "game/room/WorldObjectAnimate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameStateUtility.h"

void WorldObjectAnimate::Initialize(bool force) {
    // Without force a second call does nothing, so an object that other code has moved since the
    // capture snaps back to the old start on its next run. Call Initialize(true) after such a
    // move.
    if (initialized && !force) return;
    engine::Transform* t = transform();
    if (animatePosition) startPosition = worldPosition ? t->position() : t->localPosition();
    if (animateRotation) startRotation = t->localEulerAngles();
    if (animateScale) startScale = t->localScale();
    if (animateColour) {
        spriteRenderer = GetComponent<engine::SpriteRenderer>();
        if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) startingColour = sprite->color;
    }
    animationTimerMax = curve.LastKeyTime();
    const engine::WrapMode post = curve.postWrapMode();
    oneShot = post != engine::WrapMode::Loop && post != engine::WrapMode::PingPong;
    initialized = true;
}

void WorldObjectAnimate::OnEnable() {
    if (animateOnEnable) StartForwardAnimation();
}

void WorldObjectAnimate::SetPosition(const engine::Vector3& position) {
    if (worldPosition) transform()->SetPosition(position);
    else transform()->SetLocalPosition(position);
}

void WorldObjectAnimate::Run(bool backward) {
    Initialize(false);
    reverse = backward;
    animating = true;
    animationTimer = 0.0f;
    // The length is read again for each run, so changed keys count at once; oneShot is refreshed
    // just by Initialize.
    animationTimerMax = curve.LastKeyTime();
    // Position, rotation and scale snap back to the start; the colour carries on from where it is.
    ResetTransform();
}

void WorldObjectAnimate::ResetTransform() {
    if (animatePosition) SetPosition(startPosition);
    if (animateRotation) transform()->SetLocalEulerAngles(startRotation);
    if (animateScale) transform()->SetLocalScale(startScale);
}

void WorldObjectAnimate::ResetAnimation() {
    Initialize(false);
    ResetTransform();
    if (animateColour)
        if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->color = startingColour;
}

void WorldObjectAnimate::EvaluateAt(float t) {
    const float v = curve.Evaluate(t);
    if (animatePosition) SetPosition(startPosition + positionDelta * v);
    if (animateRotation) {
        // The factor scales the time, not the angle: with a factor of 2 at t = 0.5 the rotation
        // samples the curve at 1.0 while position and scale sample it at 0.5.
        const float factor = rotationFactor == 0.0f ? 1.0f : rotationFactor;
        transform()->SetLocalEulerAngles(startRotation + rotationDelta * curve.Evaluate(factor * t));
    }
    if (animateScale) transform()->SetLocalScale(startScale + scaleDelta * v);
    if (animateColour)
        if (engine::SpriteRenderer* sprite = spriteRenderer.Get())
            sprite->color = engine::Color::Lerp(startingColour, finalColour, v);
}

void WorldObjectAnimate::LateUpdate() {
    if (!animating) return;
    if (GameStateUtility::IsPaused() && !animateOnPause) return;
    animationTimer += engine::Time::deltaTime();
    // Backward, t falls from the end towards and past 0: the object returns to and holds the
    // curve's start, and the run never finishes by itself.
    const float t = reverse ? animationTimerMax - animationTimer : animationTimer;
    // With a last key at 1 s, a forward step to t = 1.02 skips this evaluation and goes to
    // FinishAnimation, which samples at exactly 1, so the object does not overshoot its end state.
    if (!oneShot || t < animationTimerMax) EvaluateAt(t);
    if (oneShot && t >= animationTimerMax) FinishAnimation();
}

void WorldObjectAnimate::FinishAnimation() {
    EvaluateAt(curve.LastKeyTime());
    onEnd.Invoke();
    animating = false;
}
