#include "game/room/ZeridodaHumanManager.h"

#include "engine/core/NotBuiltYet.h"

void ZeridodaHumanManager::CheckIfZeridodaServing() { NOT_BUILT_YET("ZeridodaHumanManager::CheckIfZeridodaServing"); }
