#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/types/MarketTypes.h"

// The laptop marketplace: its shops, offers and cart. The day's schedule refreshes the offers
// each morning; the marketplace is built with the market.
class MarketplaceManager : public engine::Component {
public:
    // The offers shown on the laptop.
    std::vector<std::shared_ptr<Types::MarketplaceListing>> listedAds;

    // Replaces the cart with an empty one.
    void ClearCart();
    // The day's new offers, published with today's shops and priced at the market.
    void GenerateNewListings();
    void ReleaseListingsForDay();
    void CheckForListingPriceConsistency();
};
