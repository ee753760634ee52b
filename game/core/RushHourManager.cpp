#include "game/core/RushHourManager.h"

#include "engine/core/NotBuiltYet.h"

void RushHourManager::ToggleRushHourEffectsForState(bool toggle) {
    (void)toggle;
    NOT_BUILT_YET("RushHourManager::ToggleRushHourEffectsForState");
}

void RushHourManager::AddPotentialRushHour() { NOT_BUILT_YET("RushHourManager::AddPotentialRushHour"); }

void RushHourManager::CheckIfRushHourStarting() { NOT_BUILT_YET("RushHourManager::CheckIfRushHourStarting"); }

float RushHourManager::GetRushHourChance() const {
    NOT_BUILT_YET("RushHourManager::GetRushHourChance");
    return 0.0f;
}
void RushHourManager::SetNextRushHourSoon() { NOT_BUILT_YET("RushHourManager::SetNextRushHourSoon"); }

void RushHourManager::UpdateRushHourChance() { NOT_BUILT_YET("RushHourManager::UpdateRushHourChance"); }
