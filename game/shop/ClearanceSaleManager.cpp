#include "game/shop/ClearanceSaleManager.h"

#include "engine/core/NotBuiltYet.h"

bool ClearanceSaleManager::IsClearanceSaleNight(std::int32_t day) const {
    NOT_BUILT_YET("ClearanceSaleManager::IsClearanceSaleNight");
    return upcomingClearanceSaleTurn == day;
}

void ClearanceSaleManager::PostponeClearanceSaleNight() {
    NOT_BUILT_YET("ClearanceSaleManager::PostponeClearanceSaleNight");
    if (upcomingClearanceSaleTurn != std::numeric_limits<std::int32_t>::min()) ++upcomingClearanceSaleTurn;
}

void ClearanceSaleManager::DoClearanceSale() { NOT_BUILT_YET("ClearanceSaleManager::DoClearanceSale"); }
