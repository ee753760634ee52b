#include "game/room/LightingManager.h"

#include "engine/core/NotBuiltYet.h"

void LightingManager::AnimateLight(float) { NOT_BUILT_YET("LightingManager::AnimateLight"); }

void LightingManager::StartDay() { NOT_BUILT_YET("LightingManager::StartDay"); }
