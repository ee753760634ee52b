#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// The island trip's tickets on the laptop (a shop-scene piece of the island entry).
class CgiAirlineManager : public engine::Component {
public:
    // The player bought the island ticket.
    bool hasAirlineTicket = false;

    // The first turn and the weekday on which the airline's shop opens (process-wide).
    static inline std::int32_t minTurnForTickets = 21;
    static inline std::int32_t dayIndexForAirline = 4;

    void RefreshShopListings();
    // From `minTurnForTickets` on, the airline's shop opens on the weekday `dayIndexForAirline`.
    bool AirlineShopOpeningOnTurn(std::int32_t turn) const;
};
