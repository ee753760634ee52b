#pragma once
#include <cfloat>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// A timed text bubble over a figure: shown with a sound, gone 4 s later. The bubble is a label
// of the scene's canvas that follows the figure; it goes when its figure goes.
class NpcSpeechBubbleHandler : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> bubble;  // the label's panel
    float timer = FLT_MAX;                   // the largest float: no bubble pending
    float timerMax = 4.0f;

    void Update() override;
    void OnDestroy() override;

    void DisplayText(const std::string& message, bool negativeSound);
    void ToggleSpeechBubble(bool toggle);
};
