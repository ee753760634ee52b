/*
 * Takes offers off the airline shop's list and tells from turn number and weekday whether that
 * shop opens.
 */
#include "game/islandtrip/CgiAirlineManager.h"

#include <algorithm>

#include "engine/core/NotBuiltYet.h"
#include "game/core/ManagerUtility.h"
#include "game/core/WeekManager.h"

void CgiAirlineManager::RefreshShopListings() { NOT_BUILT_YET("CgiAirlineManager::RefreshShopListings"); }

void CgiAirlineManager::RemoveAirlineListing(const std::shared_ptr<Types::MarketplaceListing>& listing) {
    if (const auto it = std::find(shopListings.begin(), shopListings.end(), listing); it != shopListings.end())
        shopListings.erase(it);
}

bool CgiAirlineManager::AirlineShopOpeningOnTurn(std::int32_t turn) const {
    // With the default of 35, turn 34 is refused whatever its weekday, without asking the
    // WeekManager.
    if (turn < minTurnForTickets) return false;
    return ManagerUtility::GetManager<WeekManager>()->GetDayIndex(turn) == dayIndexForAirline;
}
