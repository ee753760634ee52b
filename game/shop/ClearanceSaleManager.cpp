#include "game/shop/ClearanceSaleManager.h"

#include "engine/core/NotBuiltYet.h"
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
    // The owned-cards panel's clearance markers come with the clearance night.
    NOT_BUILT_YET("ClearanceSaleManager::CreateClearanceSaleForTurn (clearance markers of the owned-cards panel)");
}

std::int32_t ClearanceSaleManager::GetNCardsSoldForTurn(std::int32_t turn) const {
    const std::int64_t index = static_cast<std::int64_t>(turn) - Today();
    if (index < 0 || index >= static_cast<std::int64_t>(cardsPerFutureDay.size())) return 0;
    return cardsPerFutureDay[static_cast<std::size_t>(index)];
}

bool ClearanceSaleManager::UpcomingClearanceBooked() const { return upcomingClearanceSaleTurn >= Today(); }

std::vector<std::shared_ptr<Types::PhysicalCard>> ClearanceSaleManager::GetCardsToSellAtClearanceSale() const {
    NOT_BUILT_YET("ClearanceSaleManager::GetCardsToSellAtClearanceSale");
    return {};
}
