#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

// Slides its element from one local position to another, easing out, each time it is shown.
class UIObjectMover : public engine::Component {
public:
    engine::Vector3 _startPoint;
    engine::Vector3 _endPoint;
    float _movementDuration = 2.0f;
    float _delayBeforeStart = 0.0f;

    void OnEnable() override { StartMoving(); }
    void StartMoving();
    engine::Routine MoveFromTo(engine::Vector3 start, engine::Vector3 end, float duration);
};
