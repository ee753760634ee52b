#include "game/shop/RankingManager.h"

#include "engine/core/NotBuiltYet.h"

void RankingManager::StartNewTurn() { NOT_BUILT_YET("RankingManager::StartNewTurn"); }

void RankingManager::StartRankAnimation(std::function<void()> endingAction) {
    NOT_BUILT_YET("RankingManager::StartRankAnimation");
    if (endingAction) endingAction();  // no rank to show: the evening goes on
}
