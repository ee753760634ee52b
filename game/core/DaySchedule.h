#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "game/core/EnumHelper.h"

// The day's schedule of timed events as the subsystems see it: the kinds of events, and adding
// one to today's plan. The day flow's `DayEventManager` is the scene's one DaySchedule: it plans
// the day and fires each event when the clock reaches it.
class DaySchedule : public engine::Component {
public:
    enum class DayEventType : std::int32_t {
        Mail = 0,
        PhoneBounties = 1,
        NewGlobalEvent = 2,
        NewMarketplaceListings = 3,
        RodedoveGrape = 4,
        CustomerEntering = 5,
        ScriptedNpcEntering = 6,
        RodedoveDialogue = 7,
        ScriptedEvent = 8,
        PhoneCall = 9,
        PotentialRushHour = 10,
    };

    // The scene's schedule; a scene without one is an error.
    static DaySchedule& Current();

    virtual void AddEventToDaySchedule(float timeToTrigger, DayEventType eventType) = 0;
    // Appends one event at an hour drawn in the window, kept clear of the planned events by the
    // free time either side where 100 draws allow.
    virtual void SlotInEventToDay(DayEventType eventType, float minTime, float maxTime, float freeTimeEitherSideOfEvent) = 0;
    // One more phone request late in the day.
    virtual void AddBountyToDay() = 0;

protected:
    DaySchedule() = default;
};

GAME_ENUM_COUNT(DaySchedule::DayEventType, 11);
