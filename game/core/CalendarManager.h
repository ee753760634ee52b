#pragma once
#include "engine/core/Component.h"

// The wall calendar. Its unlock flag lives here already; the calendar is built with the store-event
// booking.
class CalendarManager : public engine::Component {
public:
    bool calendarUnlocked = false;

    bool CalendarUnlocked() const { return calendarUnlocked; }
    // Stores the flag; the highlight dot and the room calendar's clickable box follow it.
    void SetCalendarUnlocked(bool value);
};
