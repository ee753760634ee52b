#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Decimal.h"
#include "game/core/types/MarketTypes.h"

// The island trip's tickets on the laptop (a shop-scene piece of the island entry).
class CgiAirlineManager : public engine::Component {
public:
    // The player bought the island ticket.
    bool hasAirlineTicket = false;
    // The airline shop's offers on the laptop (the island ticket), rebuilt every new day.
    std::vector<std::shared_ptr<Types::MarketplaceListing>> shopListings;

    // The ticket's price in median card prices, the first turn and the weekday on which the
    // airline's shop opens (process-wide).
    static inline engine::Decimal airlinePriceFactorOfCardPrice = engine::Decimal(20);
    static inline std::int32_t minTurnForTickets = 35;
    static inline std::int32_t dayIndexForAirline = 0;

    // The day's one ticket: 20 median card prices, or the balance and one more when the balance
    // lies between 3 and 20 of them, to five cents; fixed when the day starts.
    void RefreshShopListings();
    // The price for a median card price and a balance.
    static engine::Decimal TicketPrice(const engine::Decimal& median, const engine::Decimal& balance);
    const std::vector<std::shared_ptr<Types::MarketplaceListing>>& GetAirlineShopListings() const {
        return shopListings;
    }
    // Takes the listing itself (not an equal one) off the airline shop.
    void RemoveAirlineListing(const std::shared_ptr<Types::MarketplaceListing>& listing);
    // From `minTurnForTickets` on, the airline's shop opens on the weekday `dayIndexForAirline`.
    bool AirlineShopOpeningOnTurn(std::int32_t turn) const;
};
