/*
 * Runs a shop market in two phases, then sells from it. GenerateNewListings thins listedAds and
 * tops the shops up into adsToRelease; those offers count as listed only once
 * ReleaseListingsForDay moves them across. The cart shares its listing objects with the market, so
 * membership is tested by pointer and a repricing reaches the cart too. Shop ids double as indexes
 * into shops, which Start sets up and the checkout depends on. CheckoutCurrentCart totals the cart
 * while its items are still on offer, and only then removes, parcels and charges them.
 */
#include "game/market/MarketplaceManager.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/cards/BoosterUtility.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/cards/MailManager.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/core/BalanceUtility.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/MathUtilities.h"
#include "game/core/RandomUtility.h"
#include "game/events/GoalManager.h"
#include "game/core/ShopDay.h"
#include "game/islandtrip/CgiAirlineManager.h"
#include "game/market/CardPriceManager.h"
#include "game/market/LaptopUIManager.h"
#include "game/room/DecorationManager.h"

using engine::Decimal;
using Shop = Types::MarketplaceShop;

namespace {

std::int32_t Today() { return ShopDay::Current().currentTurn; }

Decimal BalanceMoney(const char* key) { return Decimal::FromFloat(BalanceUtility::GetFloatValue(key)); }

bool Contains(const std::vector<MarketplaceManager::ListingRef>& list, const MarketplaceManager::ListingRef& listing) {
    return std::find(list.begin(), list.end(), listing) != list.end();
}

// A null on either side never matches, not even another null. A card without a set therefore drops
// out of a Latest range but stays in a Vintage one.
bool SameSet(const std::shared_ptr<Types::Set>& a, const std::shared_ptr<Types::Set>& b) {
    return a && b && a->id == b->id;
}

// The released cards a shop's range lets it offer.
std::vector<MarketplaceManager::CardRef> CandidatesFor(const Shop& shop) {
    auto candidates = CardLibraryManager::GetReleasedCards();
    const auto* releases = ManagerUtility::GetManager<SetReleaseManagers>();
    const auto latestSets = releases->GetNLatestReleasedSets(1);
    const auto latest = latestSets.empty() ? nullptr : latestSets.front();
    const auto nReleased = static_cast<float>(CardLibraryManager::GetReleasedSets().size());
    // Rounds up, so the middle set of an odd count is treated as new: of 5 released sets the
    // newest 3 are kept out of Vintage, which leaves it the other 2.
    const auto newerHalf = releases->GetNLatestReleasedSets(static_cast<std::int32_t>(std::ceil(nReleased * 0.5f)));
    const auto setOf = [](const MarketplaceManager::CardRef& card) { return CardLibraryManager::GetSetForCard(*card); };
    switch (shop.cardRange) {
        case Shop::CardRange::Latest:
            std::erase_if(candidates, [&](const auto& card) { return !SameSet(setOf(card), latest); });
            break;
        case Shop::CardRange::Vintage:
            std::erase_if(candidates, [&](const auto& card) {
                const auto set = setOf(card);
                return std::any_of(newerHalf.begin(), newerHalf.end(),
                                   [&](const auto& newer) { return SameSet(set, newer); });
            });
            break;
        case Shop::CardRange::All:
            break;
    }
    return candidates;
}

}  // namespace

LaptopUIManager& MarketplaceManager::Laptop() const {
    if (LaptopUIManager* laptop = laptopUIManager.Get()) return *laptop;
    return *ManagerUtility::GetManager<LaptopUIManager>();
}

void MarketplaceManager::Start() {
    inventoryManager = ManagerUtility::GetManager<InventoryManager>();
    laptopUIManager = ManagerUtility::GetManager<LaptopUIManager>();
    if (!mailManager) mailManager = ManagerUtility::GetManager<MailManager>();
    cart = {};
    listedAds = {};
    // The id has to equal the index because OfferingShop and CheckoutCurrentCart use a listing's
    // shopId to index shops. Null slots are skipped but still take up a number, so later shops
    // keep matching.
    for (std::size_t i = 0; i < shops.size(); ++i)
        if (shops[i]) shops[i]->SetId(static_cast<std::int32_t>(i));
    listingPriceProportion = BalanceMoney("listingPriceProportion");
    shippingPerStore = BalanceMoney("shippingPerStore");
    processingFee = BalanceMoney("processingFee");
}

// ---- offers ----

void MarketplaceManager::GenerateNewListings() {
    // The lowest float marks thresholds not read yet. The second is cumulative, so that one draw
    // can decide between three rarities: chances of 0.05 and 0.25 give limits of 0.05 and 0.30.
    if (chanceOfRare == std::numeric_limits<float>::lowest()) {
        chanceOfRare = BalanceUtility::GetFloatValue("chanceOfRareInStore");
        chanceOfUncommon = chanceOfRare + BalanceUtility::GetFloatValue("chanceOfUncommonInStore");
    }
    // Removal comes first, since GenerateListings fills only the gap between a shop's target and
    // what is still listed. The legendary check precedes the shuffle, so whatever it puts on the
    // list is mixed in with the rest.
    RandomlyRemoveOldListings();
    adsToRelease = GenerateListings();
    ManagerUtility::GetManager<LegendaryCardManager>()->CheckForLegendaryInMarketplace(adsToRelease);
    ListUtility::Shuffle(adsToRelease);
    Laptop().openedThisTurn = false;
}

void MarketplaceManager::RandomlyRemoveOldListings() {
    const float share = RandomUtility::Range(BalanceUtility::GetFloatValue("minAdsToRemoveProportion"),
                                             BalanceUtility::GetFloatValue("maxAdsToRemoveProportion"));
    // The cast drops the fraction: a share of 0.25 removes 2 of 10 ads and none of 3.
    const auto n = static_cast<std::int32_t>(share * static_cast<float>(listedAds.size()));
    for (std::int32_t i = 0; i < n; ++i)
        if (!listedAds.empty()) RandomUtility::PopRandomElementFromList(listedAds);
}

std::vector<MarketplaceManager::ListingRef> MarketplaceManager::GenerateListings() {
    const std::int32_t day = Today();
    const auto released = CardLibraryManager::GetReleasedSets();
    std::vector<ListingRef> generated;
    for (const auto& shop : shops) {
        // With fewer than two released sets, the newer half in CandidatesFor covers them all and
        // leaves a Vintage shop nothing to offer.
        if (!shop || (shop->cardRange == Shop::CardRange::Vintage && released.size() < 2)) continue;
        const std::int32_t target = RandomUtility::Range(shop->minAds, shop->maxAds + 1);
        // The target is a total, not a number to add: 6 wanted with 4 listed makes 2 new offers,
        // while 3 wanted with 5 listed gives -2 and the loop is skipped, leaving the surplus in
        // place.
        auto n = target - static_cast<std::int32_t>(GetListingsForShop(*shop).size());
        for (; n >= 1; --n) GenerateListingForShop(*shop, generated, day);
    }
    return generated;
}

void MarketplaceManager::GenerateListingForShop(const Shop& shop, std::vector<ListingRef>& listings, std::int32_t turn,
                                                std::optional<Types::CardColour> colourNeeded) {
    const auto candidates = CandidatesFor(shop);
    auto listing = std::make_shared<Types::MarketplaceListing>();
    const bool booster = !colourNeeded && RandomUtility::Range(0.0f, 1.0f) < shop.chanceOfBooster;
    if (booster) {
        const auto sets = CardLibraryManager::GetReleasedSets();
        if (sets.empty()) return;  // nothing is out to make a pack of
        const auto set = RandomUtility::SelectRandomElementFromList(sets);
        listing->booster = BoosterUtility::CreateBooster(set);
        listing->price = listing->marketPrice = CardPriceManager::GetBoosterPrice(set->id);
    } else {
        const bool mint = RandomUtility::Range(0.0f, 1.0f) < shop.chanceOfMintCondition;
        const bool shiny = RandomUtility::Range(0.0f, 1.0f) < shop.chanceOfShiny;
        const auto condition = mint ? Types::CardCondition::Mint : Types::CardCondition::Used;
        CardRef card = ChooseCardForStore(candidates, true);
        if (colourNeeded) {
            std::vector<CardRef> ofColour;
            for (const auto& c : candidates)
                if (c->colour == *colourNeeded) ofColour.push_back(c);
            // Without a card of the colour in the range, the first choice stands.
            if (CardRef coloured = ChooseCardForStore(ofColour, false)) card = coloured;
        }
        if (!card) return;  // a range with no released card at all offers nothing
        const Decimal market = CardPriceManager::GetCardPrice(card->id, condition, shiny);
        listing->card = CardLibraryManager::GeneratePhysicalCard(card, condition, market, false, shiny, Today());
        listing->marketPrice = market;
        // The opening price is a share of the market value, for example 9.00 for a 10.00 card at a
        // proportion of 0.9. It lasts until CheckForListingPriceConsistency sets both figures to
        // the same amount.
        listing->price = MathUtilities::RoundToFiveCents(market * listingPriceProportion);
    }
    listing->discount = false;
    listing->seen = false;
    listing->shopId = shop.GetId();
    listing->turnCreated = turn;
    listings.push_back(listing);
}

MarketplaceManager::CardRef MarketplaceManager::ChooseCardForStore(const std::vector<CardRef>& cards,
                                                                   bool canForceRarity) {
    const float r = RandomUtility::Range(0.0f, 1.0f);
    Types::CardRarity rarity = Types::CardRarity::Common;
    if (!canForceRarity) {
        ++nonRareCardsGenerated;
    } else if (nonRareCardsGenerated >= nCardsToForceRareAt || r < chanceOfRare) {
        rarity = Types::CardRarity::Rare;
        nonRareCardsGenerated = 0;
    } else {
        if (r < chanceOfUncommon) rarity = Types::CardRarity::Uncommon;
        ++nonRareCardsGenerated;
    }
    std::vector<CardRef> ofRarity;
    for (const auto& card : cards)
        if (card->rarity == rarity) ofRarity.push_back(card);
    // A range without a card of the drawn rarity draws from the whole range instead, with the
    // same single draw: the listing event still completes for every shop.
    const auto& pool = ofRarity.empty() ? cards : ofRarity;
    if (pool.empty()) return nullptr;
    return RandomUtility::SelectRandomElementFromList(pool);
}

// The laptop chooses its shops last, when the new offers are already in listedAds. Emptying
// adsToRelease keeps a second call from listing the same offers twice.
void MarketplaceManager::ReleaseListingsForDay() {
    listedAds.insert(listedAds.end(), adsToRelease.begin(), adsToRelease.end());
    adsToRelease = {};
    Laptop().ChooseShopsToRenderForTurn();
}

// Overwrites price as well as marketPrice, which ends the opening reduction on cards. A booster
// without a set keeps its old figures, and offers still waiting in adsToRelease aren't touched.
void MarketplaceManager::CheckForListingPriceConsistency() {
    for (const auto& ad : listedAds) {
        if (!ad) continue;
        if (ad->IsBoosterAd()) {
            if (ad->booster->set) ad->price = ad->marketPrice = CardPriceManager::GetBoosterPrice(ad->booster->set->id);
        } else if (ad->IsCardAd()) {
            ad->price = ad->marketPrice = CardPriceManager::GetCardPrice(ad->card);
        }
    }
}

// Decorations and airline tickets stay with their own managers, everything else in listedAds. The
// result is a new vector of shared pointers: erasing from it leaves the market alone, but editing
// a listing through it doesn't.
std::vector<MarketplaceManager::ListingRef> MarketplaceManager::GetListingsForShop(const Shop& shop) const {
    if (shop.decorationShop) {
        std::vector<ListingRef> offers;
        for (const auto& d : ManagerUtility::GetManager<DecorationManager>()->marketplaceDecorations)
            if (d && d->shopId == shop.GetId()) offers.push_back(d);
        return offers;
    }
    if (shop.airlineShop) return ManagerUtility::GetManager<CgiAirlineManager>()->shopListings;
    std::vector<ListingRef> offers;
    for (const auto& ad : listedAds)
        if (ad && ad->shopId == shop.GetId()) offers.push_back(ad);
    return offers;
}

void MarketplaceManager::RemoveAd(const ListingRef& listing) {
    if (!listing) return;
    if (listing->IsDecorationAd()) {
        auto& decorations = ManagerUtility::GetManager<DecorationManager>()->marketplaceDecorations;
        if (const auto it = std::find(decorations.begin(), decorations.end(), listing); it != decorations.end())
            decorations.erase(it);
    } else if (listing->airlineTicket) {
        ManagerUtility::GetManager<CgiAirlineManager>()->RemoveAirlineListing(listing);
    } else if (const auto it = std::find(listedAds.begin(), listedAds.end(), listing); it != listedAds.end()) {
        listedAds.erase(it);
    }
}

MarketplaceManager::ShopRef MarketplaceManager::GetShopFromId(std::int32_t id) const {
    for (const auto& shop : shops)
        if (shop && shop->GetId() == id) return shop;
    return nullptr;
}

MarketplaceManager::ListingRef MarketplaceManager::GetFirstAd() const {
    return listedAds.empty() ? nullptr : listedAds.front();
}

// ---- cart ----

bool MarketplaceManager::InCart(const ListingRef& listing) const { return Contains(cart, listing); }

// The shop discount is refreshed too, because it depends on how many of a shop's offers are in the
// cart.
void MarketplaceManager::ToggleItemInCart(const ListingRef& listing) {
    if (const auto it = std::find(cart.begin(), cart.end(), listing); it != cart.end())
        cart.erase(it);
    else
        cart.push_back(listing);
    LaptopUIManager& laptop = Laptop();
    laptop.UpdateCartIcon();
    laptop.UpdateShopDiscount();
}

void MarketplaceManager::ClearCart() { cart = {}; }

Decimal MarketplaceManager::GetCartCardTotal() {
    Decimal total(0);
    for (const auto& shop : shops) {
        if (!shop) continue;
        std::vector<ListingRef> items;
        for (const auto& offer : GetListingsForShop(*shop))
            if (InCart(offer)) items.push_back(offer);
        const Decimal discount = shop->GetDiscount(static_cast<std::int32_t>(items.size()));
        for (const auto& item : items) {
            Decimal line = MathUtilities::RoundToFiveCents(item->price - item->price * discount);
            // A line that comes to zero or less is raised to 0.05.
            if (line <= Decimal(0)) line = Decimal::FromScaled(5, 2);
            // Written on each call, even one that only shows a total, so the copy keeps the figure
            // from the latest calculation.
            if (item->card) item->card->purchasedAt = line;
            total += line;
        }
    }
    return total;
}

// Charges once per distinct shop: items from shops 2, 2 and 5 cost two shipments, and an empty
// cart none.
Decimal MarketplaceManager::GetCartShipping() const {
    std::vector<std::int32_t> shopIds;
    for (const auto& item : cart)
        if (item && std::find(shopIds.begin(), shopIds.end(), item->shopId) == shopIds.end())
            shopIds.push_back(item->shopId);
    return Decimal(static_cast<std::int32_t>(shopIds.size())) * shippingPerStore;
}

Decimal MarketplaceManager::GetCartTotal() { return (processingFee + GetCartShipping()) + GetCartCardTotal(); }

// The range check must come first, since the id is used as an index. A listing already taken off
// the market yields null even when its id is valid.
MarketplaceManager::ShopRef MarketplaceManager::OfferingShop(const ListingRef& listing) const {
    if (!listing || listing->shopId < 0 || static_cast<std::size_t>(listing->shopId) >= shops.size()) return nullptr;
    const ShopRef& shop = shops[static_cast<std::size_t>(listing->shopId)];
    return shop && Contains(GetListingsForShop(*shop), listing) ? shop : nullptr;
}

void MarketplaceManager::CheckoutCurrentCart() {
    // Has to be computed before anything leaves the market: once RemoveAd has run,
    // GetCartCardTotal no longer finds the items to price.
    const Decimal total = GetCartTotal();
    LaptopUIManager& laptop = Laptop();
    if (cart.empty()) {
        laptop.HandleFailedCheckout(LocalisationUtility::GetLocalisation("Nothing in cart"));
        return;
    }
    // An item its shop no longer offers (or that names no shop) is priced by no shop's lines:
    // paying for the rest would post it for nothing.
    if (!std::all_of(cart.begin(), cart.end(),
                     [this](const ListingRef& item) { return OfferingShop(item) != nullptr; })) {
        laptop.HandleFailedCheckout(LocalisationUtility::GetLocalisation("An item in your cart is no longer on offer"));
        return;
    }
    InventoryManager* inventory = inventoryManager.Get();
    if (!inventory) inventory = ManagerUtility::GetManager<InventoryManager>();
    // The last of the checks; until it passes, the market lists, the cart and the balance stay as
    // they were.
    if (!inventory->CheckIfHaveEnoughBalance(total)) {
        laptop.HandleFailedCheckout(LocalisationUtility::GetLocalisation("You cannot afford all these items"));
        return;
    }

    auto* goals = ManagerUtility::GetManager<GoalManager>();
    // One parcel per shop, in the order the shops first occur in the cart.
    std::vector<std::vector<ListingRef>> parcels;
    std::map<std::int32_t, std::size_t> parcelOfShop;
    for (const auto& item : cart) {
        RemoveAd(item);
        if (item->airlineTicket) {
            ManagerUtility::GetManager<CgiAirlineManager>()->hasAirlineTicket = true;
            continue;
        }
        if (item->IsDecorationAd())
            goals->ProgressTowardsGoal(item->price, GoalManager::GoalType::SpendMoneyOnDecorations);
        if (item->IsBoosterAd()) goals->ProgressTowardsGoal(Decimal(1), GoalManager::GoalType::BuyBoosters);
        // emplace keeps an existing entry, so the iterator leads to the shop's parcel whether old
        // or new. Cart items from shops 4, 1 and 4 map shop 4 to parcel 0 and shop 1 to parcel 1,
        // and the third item joins parcel 0.
        const auto [at, added] = parcelOfShop.emplace(item->shopId, parcels.size());
        if (added) parcels.emplace_back();
        parcels[at->second].push_back(item);
    }
    MailManager* mail = mailManager.Get();
    if (!mail) mail = ManagerUtility::GetManager<MailManager>();
    for (auto& contents : parcels) {
        auto parcel = std::make_shared<Types::MailItem>();
        // Read before the move below, which takes the front item away. The index is valid because
        // OfferingShop has accepted each cart item.
        const std::int32_t days = shops[static_cast<std::size_t>(contents.front()->shopId)]->minTimeToDeliver;
        parcel->contents = std::move(contents);
        parcel->turnsToArrive = parcel->maxTurnsToArrive = days;
        mail->AddMail(parcel);
    }
    inventory->SubtractBalance(total, false, true, false);
    cart = {};
    laptop.HandleSuccessfulCheckout();
}
