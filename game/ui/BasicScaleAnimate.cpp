#include "game/ui/BasicScaleAnimate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/GameStateUtility.h"

void BasicScaleAnimate::Initialize() {
    if (initialized) return;
    initialized = true;
    startingScale = transform()->localScale();
}

void BasicScaleAnimate::OnEnable() {
    if (animateOnEnable) StartAnimation();
}

void BasicScaleAnimate::StartAnimation() {
    Initialize();
    timer = 0.0f;
    delta = finalSize - startingScale;
    animating = true;
}

void BasicScaleAnimate::ResetToDefaultSize() {
    Initialize();
    transform()->SetLocalScale(startingScale);
}

void BasicScaleAnimate::Update() {
    if (!animating) return;
    if (GameStateUtility::IsPaused() && !animateOnPause) return;
    timer += engine::Time::deltaTime();
    transform()->SetLocalScale(startingScale + delta * curve.Evaluate(timer));
}
