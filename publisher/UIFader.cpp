/*
 * Raises a canvas group's alpha to 1 over several frames, starting again from 0 whenever the
 * component is enabled.
 */
#include "publisher/UIFader.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

void UIFader::OnEnable() {
    if (!_canvasGroup) return;
    _canvasGroup->alpha = 0.0f;
    FadeIn();
}

void UIFader::FadeIn() {
    if (_canvasGroup) StartRoutine(FadeCanvasGroup(_canvasGroup, _canvasGroup->alpha, 1.0f, _fadeInDuration));
}

engine::Routine UIFader::FadeCanvasGroup(engine::CanvasGroup* group, float start, float end, float duration) {
    if (_delayBeforeStart > 0.0f) co_await engine::WaitForSeconds(_delayBeforeStart);
    float counter = 0.0f;
    while (counter < duration) {
        counter += engine::Time::deltaTime();
        // The clamp stops an overshoot: with a duration of 1 and 0.4 s frames, the ratios are 0.4,
        // 0.8 and 1.2, held to 1.
        group->alpha = start + (end - start) * std::clamp(counter / duration, 0.0f, 1.0f);
        co_await engine::NextFrame();
    }
}
