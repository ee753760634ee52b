#include "game/islandtrip/CgiAirlineManager.h"

#include "game/core/ManagerUtility.h"
#include "game/flow/WeekManager.h"

#include "engine/core/NotBuiltYet.h"

void CgiAirlineManager::RefreshShopListings() { NOT_BUILT_YET("CgiAirlineManager::RefreshShopListings"); }

bool CgiAirlineManager::AirlineShopOpeningOnTurn(std::int32_t turn) const {
    if (turn < minTurnForTickets) return false;
    return ManagerUtility::GetManager<WeekManager>()->GetDayIndex(turn) == dayIndexForAirline;
}
