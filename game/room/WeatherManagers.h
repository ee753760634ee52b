#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// Weather, and the window curtains; built with the weather.
class WeatherManagers : public engine::Component {
public:
    // Clear weather when forced, else rain by the month's chance.
    void SetUpWeatherForDay(std::int32_t currentTurn, bool forceClearWeather);
    // Opens or closes the window curtains.
    void ToggleWindowsOpen(bool open);
};
