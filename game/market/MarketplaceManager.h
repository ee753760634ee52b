#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Decimal.h"
#include "game/core/Types.h"

class InventoryManager;
class LaptopUIManager;
class MailManager;

// The laptop marketplace: its shops, their card and booster offers, the cart and the checkout.
// Each morning's listing event thins the offers, tops every shop up and prices them at the
// market; a paid cart leaves the market and comes by mail, one parcel per shop.
class MarketplaceManager : public engine::Component {
public:
    using ListingRef = std::shared_ptr<Types::MarketplaceListing>;
    using ShopRef = std::shared_ptr<Types::MarketplaceShop>;
    using CardRef = std::shared_ptr<Types::Card>;

    // Scene data. At scene start each shop's id becomes its index here.
    std::vector<ShopRef> shops;
    // The card, booster and legendary offers on the market, of every shop.
    std::vector<ListingRef> listedAds;
    // The day's new offers until they are released; empty between listing events.
    std::vector<ListingRef> adsToRelease;
    // In the order the player added them; the very listings of the market.
    std::vector<ListingRef> cart;
    engine::Ref<MailManager> mailManager;
    engine::Ref<LaptopUIManager> laptopUIManager;
    engine::Ref<InventoryManager> inventoryManager;
    engine::Decimal listingPriceProportion;
    engine::Decimal shippingPerStore;
    engine::Decimal processingFee;
    // The rarity thresholds, read at the first listing event; the lowest float until then.
    float chanceOfRare = std::numeric_limits<float>::lowest();
    float chanceOfUncommon = std::numeric_limits<float>::lowest();
    // Card offers since the last Rare, over every shop; not saved.
    std::int32_t nonRareCardsGenerated = 0;
    static constexpr std::int32_t nCardsToForceRareAt = 50;

    void Start() override;

    // ---- offers ----
    void GenerateNewListings();
    void ReleaseListingsForDay();
    // Every card and booster offer at today's market price of its copy or set.
    void CheckForListingPriceConsistency();
    // One offer of the shop onto the list; with a colour it is a card of that colour.
    void GenerateListingForShop(const Types::MarketplaceShop& shop, std::vector<ListingRef>& listings,
                                std::int32_t turn, std::optional<Types::CardColour> colourNeeded = std::nullopt);
    // A drawn rarity, then a drawn card of it; none only when there are no candidates at all.
    CardRef ChooseCardForStore(const std::vector<CardRef>& cards, bool canForceRarity);
    void RandomlyRemoveOldListings();
    std::vector<ListingRef> GenerateListings();
    std::vector<ListingRef> GetListingsForShop(const Types::MarketplaceShop& shop) const;
    // Takes the listing itself off whichever list holds it.
    void RemoveAd(const ListingRef& listing);
    ShopRef GetShopFromId(std::int32_t id) const;
    // The first offer on the market; none when the market is empty.
    ListingRef GetFirstAd() const;

    // ---- cart ----
    void ToggleItemInCart(const ListingRef& listing);
    bool InCart(const ListingRef& listing) const;
    void ClearCart();
    // The lines after each shop's bulk discount; writes each bought copy's purchase price.
    engine::Decimal GetCartCardTotal();
    engine::Decimal GetCartShipping() const;
    engine::Decimal GetCartTotal();
    engine::Decimal GetShippingPerStore() const { return shippingPerStore; }
    engine::Decimal GetProcessingFee() const { return processingFee; }
    void CheckoutCurrentCart();

private:
    // The shop the listing names, when its id is one of the shops and the shop still offers it.
    ShopRef OfferingShop(const ListingRef& listing) const;
    LaptopUIManager& Laptop() const;
};
