#include "game/flow/TurnSummaryManager.h"

#include "engine/core/NotBuiltYet.h"

void TurnSummaryManager::AddMoneyGained(const engine::Decimal&) { NOT_BUILT_YET("TurnSummaryManager::AddMoneyGained"); }
void TurnSummaryManager::AddCardCollected(const std::shared_ptr<Types::PhysicalCard>&) {
    NOT_BUILT_YET("TurnSummaryManager::AddCardCollected");
}

void TurnSummaryManager::ShowNextSummaryType() { NOT_BUILT_YET("TurnSummaryManager::ShowNextSummaryType"); }
