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
    // Plans today's possible rush hour into the day's schedule.
    void AddPotentialRushHour();
    // The possible rush hour has come due: start it, or let the bird say there is none today.
    void CheckIfRushHourStarting();
    // The current reputation bracket's chance of a rush hour (0..1).
    float GetRushHourChance() const;
};
