#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameTurnManager;

// Authored sequences tied to one day and hour. The day's schedule asks for today's events and
// starts the next one when its hour comes, and the door starts one due after the shop's hours at
// closing; once started, an event's steps fire at their delays while the day clock runs.
class ScriptedEventManager : public engine::Component {
public:
    // One authored action: calls bound to objects of the scene, run in order.
    struct AuthoredAction {
        std::vector<std::function<void()>> calls;
        void Invoke() const;
    };

    struct ScriptedEventStep {
        float timeToTrigger = 0.0f;  // seconds after the event's start
        std::vector<AuthoredAction> eventsToTrigger;
    };

    struct ScriptedEvent {
        std::string description;
        std::int32_t day = 0;
        float time = 0.0f;  // game hour at which it starts
        std::vector<ScriptedEventStep> eventSteps;
        float timer = 0.0f;

        // Runs the timer on and fires the steps now due, the last-listed first; fired steps leave.
        void IterateTimerAndGetStepsToTrigger(float deltaTime);
    };

    std::vector<std::shared_ptr<ScriptedEvent>> scriptedEvents;
    // Today's events in start order.
    std::vector<std::shared_ptr<ScriptedEvent>> eventsForToday;
    std::vector<std::shared_ptr<ScriptedEvent>> currentEvents;
    std::int32_t lastStartedEventIndex = 0;
    engine::Ref<GameTurnManager> gameTurnManager;

    void Start() override;
    void Update() override;

    const std::vector<std::shared_ptr<ScriptedEvent>>& EventsForToday() const { return eventsForToday; }
    void SetEventsForToday(std::vector<std::shared_ptr<ScriptedEvent>> events) { eventsForToday = std::move(events); }

    std::vector<std::shared_ptr<ScriptedEvent>> PopulateEventsForDay(std::int32_t turn);
    // Starts the next of today's events; past the end of today's list it is an error.
    void StartNextEvent();
};
