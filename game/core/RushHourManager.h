#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// The day's rush hours. The UI state machine switches its effects off while a screen stops the
// clock; the rush hours themselves are built with the day events.
class RushHourManager : public engine::Component {
public:
    // First day on which a rush hour may happen.
    std::int32_t nextDayForRushHour = 6;

    void ToggleRushHourEffectsForState(bool toggle);
};
