#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/types/MarketTypes.h"

// The laptop marketplace. Its offers live here already; the shops, the cart and the delivery are
// built with the market.
class MarketplaceManager : public engine::Component {
public:
    // The offers shown on the laptop.
    std::vector<std::shared_ptr<Types::MarketplaceListing>> listedAds;
};
