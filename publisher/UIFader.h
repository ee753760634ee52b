#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class CanvasGroup;
}

// Fades its panel in each time the panel is shown.
class UIFader : public engine::Component {
public:
    engine::CanvasGroup* _canvasGroup = nullptr;
    float _fadeInDuration = 1.0f;
    float _delayBeforeStart = 0.0f;

    void OnEnable() override;
    void FadeIn();
    engine::Routine FadeCanvasGroup(engine::CanvasGroup* group, float start, float end, float duration);
};
