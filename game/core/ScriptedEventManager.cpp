#include "game/core/ScriptedEventManager.h"

#include "engine/core/NotBuiltYet.h"

std::vector<std::shared_ptr<ScriptedEventManager::ScriptedEvent>> ScriptedEventManager::PopulateEventsForDay(
    std::int32_t turn) {
    (void)turn;
    NOT_BUILT_YET("ScriptedEventManager::PopulateEventsForDay");
    return {};
}

void ScriptedEventManager::StartNextEvent() { NOT_BUILT_YET("ScriptedEventManager::StartNextEvent"); }
