#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

// A movement of the object's local position from a start to start + startingOffset along a
// curve (0 at the start, 1 at the end); the curve's last key is its length. It runs whether or
// not the game is paused. A start time below 0 delays the movement; with randomizeStartAmount
// above 0.001 every start waits a further random while of up to length / randomizeStartAmount.
class BasicTranslation : public engine::Component {
public:
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Vector3 startingOffset;
    std::string endingSound;
    float randomizeStartAmount = 0.8f;
    bool animateOnEnable = false;
    bool destroyOnEnd = false;
    bool disableOnEnd = false;
    engine::Event<> onTranslationFinished;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void StartForwardAnimation(float startTime);
    void StartReverseAnimation(float startTime);
    void StopAnimation() { animating = false; }
    void ResetToStartingPosition();
    // The current local position becomes the end; the object jumps to end - startingOffset.
    void SetFinalPosition();
    // The current local position becomes the start and the given one the end.
    void SetFinalPosition(const engine::Vector3& position);

    bool Animating() const { return animating; }
    float Duration() const { return curve.LastKeyTime(); }
    engine::Vector3 StartingPosition() const { return startingPosition; }

private:
    void Run(float startTime, bool backward);
    void MoveTo(float t);

    engine::Vector3 startingPosition;
    float timer = 0.0f;
    bool reverse = false;
    bool animating = false;
    bool looping = false;
    bool endReached = false;  // the end was reported: destroy or hide from the next frame
    bool placed = false;      // a final position was set before the first activation
};
