#pragma once
#include <string>

#include "engine/core/Component.h"

// A figure's speech bubble. The cast hangs the bird's over the bird or the counter and gives it
// its notices; the bubble itself is built with the customers' presentation.
class NpcSpeechBubbleHandler : public engine::Component {
public:
    // The text shown last.
    std::string shownText;

    // Shows the bubble with the text, restarts its timer and plays its sound.
    void DisplayText(const std::string& text, bool negative);
};
