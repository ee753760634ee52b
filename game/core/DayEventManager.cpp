#include "game/core/DayEventManager.h"

#include "engine/core/NotBuiltYet.h"

void DayEventManager::CreateEventsForDay(std::int32_t) { NOT_BUILT_YET("DayEventManager::CreateEventsForDay"); }

void DayEventManager::CheckDaySpeedOverride(std::int32_t) { NOT_BUILT_YET("DayEventManager::CheckDaySpeedOverride"); }
