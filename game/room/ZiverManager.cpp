#include "game/room/ZiverManager.h"

#include "engine/core/NotBuiltYet.h"

void ZiverManager::SelectZiverCostumeForDay() { NOT_BUILT_YET("ZiverManager::SelectZiverCostumeForDay"); }
