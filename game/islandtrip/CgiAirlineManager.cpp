#include "game/islandtrip/CgiAirlineManager.h"

#include <algorithm>

#include "game/cards/CardLibraryManager.h"
#include "game/cards/InventoryManager.h"
#include "game/core/MathUtilities.h"
#include "game/market/CardPriceManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/WeekManager.h"

engine::Decimal CgiAirlineManager::TicketPrice(const engine::Decimal& median, const engine::Decimal& balance) {
    const engine::Decimal full = airlinePriceFactorOfCardPrice * median;
    engine::Decimal price = full;
    if (balance < full && balance > engine::Decimal(3) * median) price = balance + median;
    return MathUtilities::RoundToFiveCents(price);
}

void CgiAirlineManager::RefreshShopListings() {
    // Without a released card there is no median to price the ticket by: no ticket that day.
    if (CardLibraryManager::GetReleasedCards().empty()) {
        shopListings.clear();
        return;
    }
    const auto* inventory = ManagerUtility::FindManager<InventoryManager>();
    const engine::Decimal balance = inventory ? inventory->GetBalance() : engine::Decimal();
    auto ticket = std::make_shared<Types::MarketplaceListing>();
    ticket->airlineTicket = true;
    ticket->price = ticket->marketPrice = TicketPrice(CardPriceManager::GetMedianCardPrice(), balance);
    ticket->seen = false;
    if (const auto* market = ManagerUtility::FindManager<MarketplaceManager>())
        for (std::size_t i = 0; i < market->shops.size(); ++i)
            if (market->shops[i] && market->shops[i]->airlineShop) {
                ticket->shopId = static_cast<std::int32_t>(i);
                break;
            }
    shopListings = {ticket};
}

void CgiAirlineManager::RemoveAirlineListing(const std::shared_ptr<Types::MarketplaceListing>& listing) {
    if (const auto it = std::find(shopListings.begin(), shopListings.end(), listing); it != shopListings.end())
        shopListings.erase(it);
}

bool CgiAirlineManager::AirlineShopOpeningOnTurn(std::int32_t turn) const {
    if (turn < minTurnForTickets) return false;
    return ManagerUtility::GetManager<WeekManager>()->GetDayIndex(turn) == dayIndexForAirline;
}
