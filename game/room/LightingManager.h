#pragma once
#include "engine/core/Component.h"

// The room's light through the day; built with the room's weather and lighting.
class LightingManager : public engine::Component {
public:
    void AnimateLight(float dayHours);
    // The lighting of the day's start.
    void StartDay();
};
