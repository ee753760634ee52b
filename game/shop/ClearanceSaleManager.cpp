#include "game/shop/ClearanceSaleManager.h"

#include "engine/core/NotBuiltYet.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/core/ManagerUtility.h"
#include "game/flow/GameTurnManager.h"

namespace {
std::int32_t Today() { return ManagerUtility::GetManager<GameTurnManager>()->currentTurn; }
}  // namespace

bool ClearanceSaleManager::IsClearanceSaleNight(std::int32_t day) const {
    NOT_BUILT_YET("ClearanceSaleManager::IsClearanceSaleNight");
    return upcomingClearanceSaleTurn == day;
}

void ClearanceSaleManager::PostponeClearanceSaleNight() {
    NOT_BUILT_YET("ClearanceSaleManager::PostponeClearanceSaleNight");
    if (upcomingClearanceSaleTurn != std::numeric_limits<std::int32_t>::min()) ++upcomingClearanceSaleTurn;
}

void ClearanceSaleManager::DoClearanceSale() { NOT_BUILT_YET("ClearanceSaleManager::DoClearanceSale"); }

void ClearanceSaleManager::CreateClearanceSaleForTurn(std::int32_t turn) {
    upcomingClearanceSaleTurn = turn;
    nCardsSoldAtUpcomingClearanceSale = GetNCardsSoldForTurn(turn);
    // The panel opens and marks, one after another, the copies the night will sell.
    if (auto* panel = ManagerUtility::FindManager<OwnedCardsUIManager>()) {
        panel->animateClearanceSaleIndicators = true;
        panel->ToggleOwnedCards(true, false, false, true, false, false);
    }
}

std::vector<std::shared_ptr<Types::PhysicalCard>> ClearanceSaleManager::GetCardsToSellAtClearanceSale() const {
    NOT_BUILT_YET("ClearanceSaleManager::GetCardsToSellAtClearanceSale");
    return {};
}

std::int32_t ClearanceSaleManager::GetNCardsSoldForTurn(std::int32_t turn) const {
    const std::int64_t index = static_cast<std::int64_t>(turn) - Today();
    if (index < 0 || index >= static_cast<std::int64_t>(cardsPerFutureDay.size())) return 0;
    return cardsPerFutureDay[static_cast<std::size_t>(index)];
}

bool ClearanceSaleManager::UpcomingClearanceBooked() const { return upcomingClearanceSaleTurn >= Today(); }
