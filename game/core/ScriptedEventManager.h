#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

// Authored sequences tied to one day and hour. The day's schedule asks for today's events and
// starts the next one when its hour comes, and the door starts one due after the shop's hours at
// closing; the events and their steps are built with the scripted-event runner.
class ScriptedEventManager : public engine::Component {
public:
    struct ScriptedEvent {
        std::string description;
        std::int32_t day = 0;
        float time = 0.0f;  // game hour at which it starts
        float timer = 0.0f;
    };

    // Today's events in start order.
    std::vector<std::shared_ptr<ScriptedEvent>> eventsForToday;

    std::vector<std::shared_ptr<ScriptedEvent>> PopulateEventsForDay(std::int32_t turn);
    // Starts the next of today's events.
    void StartNextEvent();
};
