#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CustomerAnimation;

// The day's rush hours. The UI state machine switches its effects off while a screen stops the
// clock; the rush hours themselves are built with the day events.
class RushHourManager : public engine::Component {
public:
    // First day on which a rush hour may happen.
    std::int32_t nextDayForRushHour = 6;
    // While set, customers walk faster and their frames run faster.
    bool rushHourEffectsActive = false;
    // The figures now running; the customers' animations register and leave themselves.
    std::vector<engine::Ref<CustomerAnimation>> rushedCustomers;

    void ToggleRushHourEffectsForState(bool toggle);
    // Plans today's possible rush hour into the day's schedule.
    void AddPotentialRushHour();
    // The possible rush hour has come due: start it, or let the bird say there is none today.
    void CheckIfRushHourStarting();
    // The current reputation bracket's chance of a rush hour (0..1).
    float GetRushHourChance() const;
    // The next rush-hour day comes 1 to 3 days from today.
    void SetNextRushHourSoon();
    // The rush-hour chance display follows the reputation bracket.
    void UpdateRushHourChance();
};
