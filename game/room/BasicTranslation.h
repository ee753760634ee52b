#pragma once
#include "engine/core/Component.h"

// A slide of a screen element between two local positions along a curve; built with the room's
// animation components.
class BasicTranslation : public engine::Component {
public:
    // Takes the current local position as the slide's end and moves back to its start.
    void SetFinalPosition();
    // Starts the slide forwards from that curve time (a negative time delays it).
    void StartForwardAnimation(float fromTime);
};
