#include "game/shop/RankingManager.h"

#include "engine/core/NotBuiltYet.h"

void RankingManager::StartNewTurn() { NOT_BUILT_YET("RankingManager::StartNewTurn"); }
