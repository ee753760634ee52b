#include "game/room/AmbientRotation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/RandomUtility.h"
#include "game/core/GameStateUtility.h"

void AmbientRotation::Awake() {
    const engine::WrapMode post = tiltCurve.postWrapMode();
    looping = post == engine::WrapMode::Loop || post == engine::WrapMode::PingPong;
    SetDefaultRotation();
    if (animateOnAwake) StartForwardRotation();
}

void AmbientRotation::SetDefaultRotation() { defaultRotation = transform()->localEulerAngles(); }

void AmbientRotation::ResetToDefault() { transform()->SetLocalEulerAngles(defaultRotation); }

void AmbientRotation::StartForwardRotation() {
    tiltTimer = randomizeStartTimer ? RandomUtility::Range(0.0f, 3.0f) : 0.0f;
    direction = 1.0f;
    animating = true;
    finished = false;
}

void AmbientRotation::StartReverseRotation() {
    tiltTimer = Duration();
    direction = -1.0f;
    animating = true;
    finished = false;
}

float AmbientRotation::GetTimeLeft() const { return direction > 0.0f ? Duration() - tiltTimer : tiltTimer; }

void AmbientRotation::Apply() {
    transform()->SetLocalEulerAngles(defaultRotation + toRotate * tiltCurve.Evaluate(tiltTimer));
}

void AmbientRotation::Update() {
    if (!animating) return;
    if (GameStateUtility::IsPaused() && !runOnPause) return;
    // A swing that does not loop holds its end pose once it has reached it, in either direction;
    // its end is reported once.
    if (!looping && finished) return;
    tiltTimer += engine::Time::deltaTime() * tiltSpeed * direction;
    Apply();
    if (looping) return;
    if (direction > 0.0f ? tiltTimer >= Duration() : tiltTimer <= 0.0f) {
        finished = true;
        onAnimationFinish.Invoke();
    }
}
