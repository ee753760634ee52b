#include "game/room/WeatherManagers.h"

#include "engine/core/NotBuiltYet.h"

void WeatherManagers::SetUpWeatherForDay(std::int32_t, bool) { NOT_BUILT_YET("WeatherManagers::SetUpWeatherForDay"); }

void WeatherManagers::ToggleWindowsOpen(bool) { NOT_BUILT_YET("WeatherManagers::ToggleWindowsOpen"); }
