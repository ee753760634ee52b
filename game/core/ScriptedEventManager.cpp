#include "game/core/ScriptedEventManager.h"

#include "engine/core/NotBuiltYet.h"

void ScriptedEventManager::StartNextEvent() { NOT_BUILT_YET("ScriptedEventManager::StartNextEvent"); }
