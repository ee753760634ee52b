/*
 * Moves the object between two local positions over several frames, after an optional delay.
 */
#include "publisher/UIObjectMover.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void UIObjectMover::StartMoving() { StartRoutine(MoveFromTo(_startPoint, _endPoint, _movementDuration)); }

engine::Routine UIObjectMover::MoveFromTo(engine::Vector3 start, engine::Vector3 end, float duration) {
    if (_delayBeforeStart > 0.0f) co_await engine::WaitForSeconds(_delayBeforeStart);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        const float t = elapsed / duration;
        // Fast at first, slowing towards the end: halfway through the time, 0.5 * 1.5 puts it at
        // 0.75 of the way.
        const float eased = std::clamp(t * (2.0f - t), 0.0f, 1.0f);
        gameObject()->transform()->SetLocalPosition(start + (end - start) * eased);
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // The loop ends before t reaches 1, so this sets the exact end point; a duration of 0 jumps
    // straight here.
    gameObject()->transform()->SetLocalPosition(end);
}
