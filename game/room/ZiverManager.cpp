#include "game/room/ZiverManager.h"

#include "engine/core/NotBuiltYet.h"

void ZiverManager::SwitchZiverState(ZiverState) { NOT_BUILT_YET("ZiverManager::SwitchZiverState"); }

void ZiverManager::DisableAllHarries() { NOT_BUILT_YET("ZiverManager::DisableAllHarries"); }

void ZiverManager::SelectZiverCostumeForDay() { NOT_BUILT_YET("ZiverManager::SelectZiverCostumeForDay"); }
