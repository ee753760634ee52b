#include "game/ui/UIElementAnimate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ManagerUtility.h"
#include "game/core/PauseManager.h"
#include "game/core/RandomUtility.h"
#include "game/core/SceneUtility.h"
#include "game/core/GameStateUtility.h"

void UIElementAnimate::Awake() {
    Initialize();
    if (SceneUtility::currentScene == SceneUtility::Scene::Cutscene)
        pauseManager = ManagerUtility::GetManager<PauseManager>();
}

void UIElementAnimate::Initialize() {
    rt = GetComponent<engine::RectTransform>();
    startSize = transform()->localScale();
    image = alternateImageToUse ? alternateImageToUse.Get() : GetComponent<engine::Image>();
    if (useRawImage) rawImage = GetComponent<engine::RawImage>();
    if (animateColour) {
        if (useRawImage) {
            if (engine::RawImage* raw = rawImage.Get()) startingColour = raw->color;
        } else if (engine::Image* i = image.Get()) {
            startingColour = i->color;
        }
    }
    if (animatePosition) startPosition = transform()->localPosition();
    if (animateRotation) startRotation = transform()->localEulerAngles();
    oneShot = curve.postWrapMode() == engine::WrapMode::ClampForever;
    initialized = true;
}

void UIElementAnimate::SetUpAnimation() {
    if (!initialized) Initialize();
    animationTimerMax = curve.LastKeyTime();
    animationTimer = offsetTime ? timeOffsetAmount : 0.0f;
    if (animateScale) sizeDelta = finalSize - startSize;
    ApplyStartValues();
    if (dilateTime) timeDilationFactor = RandomUtility::Range(minTimeDilationFactor, maxTimeDilationFactor);
}

void UIElementAnimate::StartAnimation() {
    SetUpAnimation();
    reverse = false;
    animating = true;
    Animate();
}

void UIElementAnimate::StartReverseAnimation() {
    SetUpAnimation();
    reverse = true;
    animating = true;
    Animate();
}

void UIElementAnimate::OnEnable() {
    if (!animateOnEnable) return;
    SetUpAnimation();
    reverse = false;
    animating = true;
    Animate();
    Animate();
}

void UIElementAnimate::ResetState() {
    if (!initialized) return;
    ApplyStartValues();
}

void UIElementAnimate::ApplyStartValues() {
    if (animateScale) transform()->SetLocalScale(startSize);
    if (animateColour) SetColour(startingColour);
    if (animatePosition) transform()->SetLocalPosition(startPosition);
    if (animateRotation) transform()->SetLocalEulerAngles(startRotation);
}

void UIElementAnimate::SetColour(const engine::Color& colour) {
    if (useRawImage) {
        if (engine::RawImage* raw = rawImage.Get()) raw->color = colour;
    } else if (engine::Image* i = image.Get()) {
        i->color = colour;
    }
}

void UIElementAnimate::Apply(float v) {
    if (animateScale) transform()->SetLocalScale(startSize + sizeDelta * v);
    if (animateColour) SetColour(engine::Color::Lerp(startingColour, finalColour, engine::Mathf::Clamp01(v)));
    if (animatePosition) transform()->SetLocalPosition(startPosition + positionDelta * v);
    if (animateRotation) transform()->SetLocalEulerAngles(startRotation + rotationDelta * v);
}

void UIElementAnimate::Animate() {
    if (!animateOnPause) {
        if (GameStateUtility::IsPaused()) return;
        if (PauseManager* pause = pauseManager.Get(); pause && pause->paused) return;
    }
    if (!animating || paused) return;
    // Forwards and backwards both run the timer up from the start; a one-shot animation whose
    // timer has reached the end takes no further step in either direction.
    if (oneShot && animationTimer >= animationTimerMax) return;

    animationTimer += engine::Time::deltaTime() * timeDilationFactor;
    const float t = reverse ? animationTimerMax - animationTimer : animationTimer;
    Apply(curve.Evaluate(t));

    if (t > animationTimerMax) {
        if (disableOnEnd) gameObject()->SetActive(false);
        if (destroyOnEnd) engine::Destroy(gameObject());
    }
    if (oneShot && (reverse ? t <= 0.0f : t >= animationTimerMax)) Finish();
}

void UIElementAnimate::Finish() {
    animating = false;
    if (reverse) {
        ApplyStartValues();
    } else {
        const auto& keys = curve.keys();
        Apply(keys.empty() ? 0.0f : keys.back().value);
    }
    onAnimationFinished.Invoke();
}
