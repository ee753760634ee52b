#include "game/shop/ReputationManager.h"

#include "engine/core/NotBuiltYet.h"

void ReputationManager::AddReputation(std::int32_t) { NOT_BUILT_YET("ReputationManager::AddReputation"); }
void ReputationManager::SubtractReputation(std::int32_t, bool) { NOT_BUILT_YET("ReputationManager::SubtractReputation"); }

void ReputationManager::Initialize() { NOT_BUILT_YET("ReputationManager::Initialize"); }
