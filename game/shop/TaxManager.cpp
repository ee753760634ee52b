#include "game/shop/TaxManager.h"

#include "engine/core/NotBuiltYet.h"

void TaxManager::AddToTax(const engine::Decimal&) { NOT_BUILT_YET("TaxManager::AddToTax"); }

void TaxManager::StartNewTurn() { NOT_BUILT_YET("TaxManager::StartNewTurn"); }
