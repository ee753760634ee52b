#include "game/core/CalendarManager.h"

#include "engine/core/NotBuiltYet.h"

void CalendarManager::SetCalendarUnlocked(bool value) {
    calendarUnlocked = value;
    NOT_BUILT_YET("CalendarManager::SetCalendarUnlocked");
}
