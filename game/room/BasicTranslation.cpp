#include "game/room/BasicTranslation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/room/AudioManager.h"

void BasicTranslation::Awake() {
    if (!placed) startingPosition = transform()->localPosition();
}

void BasicTranslation::OnEnable() {
    looping = curve.postWrapMode() == engine::WrapMode::Loop;
    if (animateOnEnable) StartForwardAnimation(0.0f);
}

void BasicTranslation::MoveTo(float t) {
    transform()->SetLocalPosition(startingPosition + startingOffset * curve.Evaluate(t));
}

void BasicTranslation::Run(float startTime, bool backward) {
    looping = curve.postWrapMode() == engine::WrapMode::Loop;
    reverse = backward;
    MoveTo(backward ? Duration() : 0.0f);
    timer = startTime;
    if (randomizeStartAmount > 0.001f) timer -= RandomUtility::Range(0.0f, Duration() / randomizeStartAmount);
    animating = true;
    endReached = false;
}

void BasicTranslation::StartForwardAnimation(float startTime) { Run(startTime, false); }
void BasicTranslation::StartReverseAnimation(float startTime) { Run(startTime, true); }

void BasicTranslation::ResetToStartingPosition() { transform()->SetLocalPosition(startingPosition); }

void BasicTranslation::SetFinalPosition() {
    const engine::Vector3 end = transform()->localPosition();
    startingPosition = end - startingOffset;
    placed = true;
    transform()->SetLocalPosition(startingPosition);
}

void BasicTranslation::SetFinalPosition(const engine::Vector3& position) {
    startingPosition = transform()->localPosition();
    startingOffset = position - startingPosition;
    placed = true;
}

void BasicTranslation::Update() {
    if (endReached) {
        endReached = false;
        if (destroyOnEnd)
            engine::Destroy(gameObject());
        else if (disableOnEnd)
            gameObject()->SetActive(false);
        return;
    }
    if (!animating) return;
    timer += engine::Time::deltaTime();
    const float duration = Duration();
    if (looping || timer < duration) {
        MoveTo(reverse ? duration - timer : timer);
        return;
    }
    MoveTo(reverse ? 0.0f : duration);
    animating = false;
    endReached = destroyOnEnd || disableOnEnd;
    onTranslationFinished.Invoke();
    if (!endingSound.empty())
        if (AudioManager* audio = ManagerUtility::FindManager<AudioManager>()) audio->PlayGlobalSound(endingSound);
}
