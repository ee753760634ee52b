#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// The day's plan of timed events (being built).
class DayEventManager : public engine::Component {
public:
    void CreateEventsForDay(std::int32_t currentTurn);
    void CheckDaySpeedOverride(std::int32_t currentTurn);
};
