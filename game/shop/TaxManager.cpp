#include "game/shop/TaxManager.h"

#include "engine/core/NotBuiltYet.h"
#include "game/core/ManagerUtility.h"
#include "game/flow/GameTurnManager.h"
#include "game/flow/WeekManager.h"

void TaxManager::AddToTax(const engine::Decimal&) { NOT_BUILT_YET("TaxManager::AddToTax"); }

void TaxManager::CreateNewTaxPeriod() {
    const std::int32_t today = ManagerUtility::GetManager<GameTurnManager>()->currentTurn;
    auto period = std::make_shared<TaxPeriod>();
    period->turnDue = today + 7 - ManagerUtility::GetManager<WeekManager>()->GetDayIndex(today);
    currentTaxPeriod = period;
    NOT_BUILT_YET("TaxManager::UpdateUi");  // the amount owed, the days left and the day-before indicator
}

void TaxManager::LoadTaxPeriod(const std::shared_ptr<TaxPeriod>& period) {
    if (!period) return;
    currentTaxPeriod = period;
    NOT_BUILT_YET("TaxManager::UpdateUiAndCheckForDue");
}

void TaxManager::StartNewTurn() { NOT_BUILT_YET("TaxManager::StartNewTurn"); }

void TaxManager::ToggleTax(bool toggle) {
    taxActive = toggle;
    NOT_BUILT_YET("TaxManager::ToggleTax");  // the tax panel, the bargain bin's indicator and the money text's place
}
