#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/types/MarketTypes.h"

// The island trip's tickets on the laptop (a shop-scene piece of the island entry).
class CgiAirlineManager : public engine::Component {
public:
    // The player bought the island ticket.
    bool hasAirlineTicket = false;
    // The airline shop's offers on the laptop (the island ticket), rebuilt every new day.
    std::vector<std::shared_ptr<Types::MarketplaceListing>> shopListings;

    // The first turn and the weekday on which the airline's shop opens (process-wide).
    static inline std::int32_t minTurnForTickets = 21;
    static inline std::int32_t dayIndexForAirline = 4;

    void RefreshShopListings();
    // Takes the listing itself (not an equal one) off the airline shop.
    void RemoveAirlineListing(const std::shared_ptr<Types::MarketplaceListing>& listing);
    // From `minTurnForTickets` on, the airline's shop opens on the weekday `dayIndexForAirline`.
    bool AirlineShopOpeningOnTurn(std::int32_t turn) const;
};
