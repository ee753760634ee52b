#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// The island trip's tickets on the laptop; built with the island.
class CgiAirlineManager : public engine::Component {
public:
    void RefreshShopListings();
};
