#pragma once
#include "engine/core/Component.h"

// The day's rush hours. The UI state machine switches its effects off while a screen stops the
// clock; the rush hours themselves are built with the day events.
class RushHourManager : public engine::Component {
public:
    void ToggleRushHourEffectsForState(bool toggle);
    // Plans today's possible rush hour into the day's schedule.
    void AddPotentialRushHour();
    // The possible rush hour has come due: start it, or let the bird say there is none today.
    void CheckIfRushHourStarting();
};
