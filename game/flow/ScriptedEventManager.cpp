/*
 * Plays timed sequences of actions for the current day. PopulateEventsForDay picks and sorts the
 * day's events, StartNextEvent moves them one by one into currentEvents, and Update advances those
 * until their steps run out. The lists share the same event objects, so a step that has fired is
 * gone from scriptedEvents too.
 */
#include "game/flow/ScriptedEventManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Time.h"
#include "game/core/ManagerUtility.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/GameTurnManager.h"

void ScriptedEventManager::AuthoredAction::Invoke() const {
    for (const auto& call : calls)
        if (call) call();
}

void ScriptedEventManager::ScriptedEvent::IterateTimerAndGetStepsToTrigger(float deltaTime) {
    timer += deltaTime;
    // Walking backwards lets a step be erased without shifting those still to be checked. The
    // comparison is strict: a step due at 2.0 waits at exactly 2.0 and fires at 2.1.
    for (std::size_t i = eventSteps.size(); i-- > 0;) {
        if (!(timer > eventSteps[i].timeToTrigger)) continue;
        // The step leaves the list before its actions run, so an action cannot see it again.
        const ScriptedEventStep step = std::move(eventSteps[i]);
        eventSteps.erase(eventSteps.begin() + static_cast<std::ptrdiff_t>(i));
        for (const auto& action : step.eventsToTrigger) action.Invoke();
    }
}

void ScriptedEventManager::Start() { gameTurnManager = ManagerUtility::FindManager<GameTurnManager>(); }

void ScriptedEventManager::Update() {
    const GameTurnManager* turns = gameTurnManager.Get();
    // While time is paused or the game is not in Gameplay, the timers stand still, so delays count
    // only running time.
    if ((turns && turns->pauseTimeForStates) || GameStateManager::gameState != GameStateManager::GameState::Gameplay) return;
    const float delta = engine::Time::deltaTime();
    for (std::size_t i = currentEvents.size(); i-- > 0;) {
        // The copied pointer keeps the event alive while its actions run, even if they change
        // currentEvents.
        const auto event = currentEvents[i];
        event->IterateTimerAndGetStepsToTrigger(delta);
        if (event->eventSteps.empty()) {
            const auto at = std::find(currentEvents.begin(), currentEvents.end(), event);
            if (at != currentEvents.end()) currentEvents.erase(at);
        }
    }
}

std::vector<std::shared_ptr<ScriptedEventManager::ScriptedEvent>> ScriptedEventManager::PopulateEventsForDay(
    std::int32_t turn) {
    eventsForToday.clear();
    for (const auto& event : scriptedEvents)
        if (event && event->day == turn) eventsForToday.push_back(event);
    // Equal times keep their authored order: hours 14, 9, 14 become 9, then the first 14, then the
    // second.
    std::stable_sort(eventsForToday.begin(), eventsForToday.end(),
                     [](const auto& a, const auto& b) { return a->time < b->time; });
    // Events still running from an earlier day are dropped here with their remaining steps.
    currentEvents.clear();
    lastStartedEventIndex = 0;
    return eventsForToday;
}

void ScriptedEventManager::StartNextEvent() {
    // The index doubles as the count of events started: with two events both started it is 2, and
    // a further call throws.
    if (lastStartedEventIndex < 0 || lastStartedEventIndex >= static_cast<std::int32_t>(eventsForToday.size()))
        throw std::out_of_range("ScriptedEventManager::StartNextEvent: today's list holds " +
                                std::to_string(eventsForToday.size()) + " events and " +
                                std::to_string(lastStartedEventIndex) + " have started");
    currentEvents.push_back(eventsForToday[static_cast<std::size_t>(lastStartedEventIndex)]);
    ++lastStartedEventIndex;
}
