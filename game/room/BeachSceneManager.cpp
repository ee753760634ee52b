#include "game/room/BeachSceneManager.h"

#include "engine/core/NotBuiltYet.h"

void BeachSceneManager::CardsSold(std::int32_t) { NOT_BUILT_YET("BeachSceneManager::CardsSold"); }

void BeachSceneManager::RepGained(std::int32_t) { NOT_BUILT_YET("BeachSceneManager::RepGained"); }

void BeachSceneManager::ResetForDay() { NOT_BUILT_YET("BeachSceneManager::ResetForDay"); }

void BeachSceneManager::GainedLegendary() { NOT_BUILT_YET("BeachSceneManager::GainedLegendary"); }

std::optional<BeachSceneManager::BeachSceneType> BeachSceneManager::BeachSceneTriggeredToday() const {
    NOT_BUILT_YET("BeachSceneManager::BeachSceneTriggeredToday");
    return std::nullopt;
}
