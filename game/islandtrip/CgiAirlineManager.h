#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// The island trip's tickets on the laptop (a shop-scene piece of the island entry).
class CgiAirlineManager : public engine::Component {
public:
    // The player bought the island ticket.
    bool hasAirlineTicket = false;

    void RefreshShopListings();
};
