#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/Types.h"

// The laptop marketplace: its shops, offers and cart. The day's schedule refreshes the offers
// each morning and the door reads the cart at the end of the day; the marketplace is built with
// the market.
class MarketplaceManager : public engine::Component {
public:
    // The listings in the cart; may be absent.
    std::optional<std::vector<std::shared_ptr<Types::MarketplaceListing>>> cart;
    // The offers shown on the laptop.
    std::vector<std::shared_ptr<Types::MarketplaceListing>> listedAds;
    // The laptop's shops (scene data).
    std::vector<std::shared_ptr<Types::MarketplaceShop>> shops;

    // Replaces the cart with an empty one.
    void ClearCart();
    // The day's new offers, published with today's shops and priced at the market.
    void GenerateNewListings();
    void ReleaseListingsForDay();
    void CheckForListingPriceConsistency();
    // Makes one offer of the shop and appends it to the list; with a colour, a card of that colour.
    void GenerateListingForShop(const Types::MarketplaceShop& shop,
                                std::vector<std::shared_ptr<Types::MarketplaceListing>>& listings, std::int32_t day,
                                std::optional<Types::CardColour> colourNeeded);
};
