#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MarketFixture.h"
#include "engine/ui/Text.h"
#include "game/core/WeekManager.h"
#include "game/islandtrip/CgiAirlineManager.h"
#include "game/market/ShopCardCollider.h"
#include "game/ui/ControllerManager.h"
#include "game/room/DecorationManager.h"

using namespace markettest;

namespace {

struct LaptopFixture : MarketFixture {
    std::vector<int> Shown() const {
        std::vector<int> ids;
        for (const auto& shop : laptop->ShopsToRenderThisTurn()) ids.push_back(shop->GetId());
        return ids;
    }
    static bool Has(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
};

}  // namespace

// With three sets or fewer out, no vintage shop; a shop that sells boosters is not shown two
// days running; the decoration shop, once decorations are unlocked, comes last.
TEST_F(LaptopFixture, TheDaysShopsLeaveOutVintageAndYesterdaysBoosterShopAndEndWithDecorations) {
    root->GetComponentInChildren<DecorationManager>(true)->decorationsUnlocked = true;
    ListingEvent();
    auto shown = Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_FALSE(Has(shown, kVintage));
    EXPECT_TRUE(Has(shown, kLatest));
    EXPECT_TRUE(Has(shown, kAll)) << "no booster shop was shown yesterday";
    EXPECT_EQ(shown.back(), kDecorations);

    turns->currentTurn = 2;
    ListingEvent();
    EXPECT_EQ(Shown(), (std::vector<int>{kLatest, kDecorations})) << "yesterday showed the booster shop";
    turns->currentTurn = 3;
    ListingEvent();
    EXPECT_TRUE(Has(Shown(), kAll)) << "back the day after";

    laptop->decorationShopUnlocked = false;
    ListingEvent();
    EXPECT_FALSE(Has(Shown(), kDecorations));
}

// On the airline's day the airline shop takes the decoration shop's place, or without the
// decoration shop the last card shop's.
TEST_F(LaptopFixture, OnTheAirlinesDayItsShopTakesTheLastPlace) {
    auto* week = root->GetComponentInChildren<WeekManager>(true);
    int airlineDay = CgiAirlineManager::minTurnForTickets;
    while (week->GetDayIndex(airlineDay) != CgiAirlineManager::dayIndexForAirline) ++airlineDay;
    turns->currentTurn = airlineDay;
    auto* decorations = root->GetComponentInChildren<DecorationManager>(true);
    for (const bool unlocked : {true, false}) {
        SCOPED_TRACE(unlocked ? "with the decoration shop" : "without it");
        decorations->decorationsUnlocked = unlocked;
        laptop->shopsToRenderThisTurn.clear();  // no yesterday
        laptop->ChooseShopsToRenderForTurn();
        const auto shown = Shown();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), kAirline);
        EXPECT_FALSE(Has(shown, kDecorations));
        EXPECT_EQ(shown.size(), unlocked ? 3u : 2u);
    }
}

// A card shop's page lists its offers dearest first, equal prices in catalogue order; its box
// shows the bulk discount of the offers in the cart, and a listing's tile marks it seen.
TEST_F(LaptopFixture, AShopPageSortsItsOffersAndShowsTheBulkDiscountOfItsCartItems) {
    engine::Text& discount = game.Spawn("Discount").AddComponent<engine::Text>();
    engine::Text& label = game.Spawn("DiscountLabel").AddComponent<engine::Text>();
    laptop->currentShopDiscount = &discount;
    laptop->discountStaticText = &label;
    laptop->openedThisTurn = true;
    const std::vector<ListingRef> offers = {CardOffer(kAll, 2, "2.00"), CardOffer(kAll, 5, "10.00"), CardOffer(kAll, 1, "2.00"),
                                            CardOffer(kAll, 4, "4.00"), CardOffer(kLatest, 3, "2.00")};
    laptop->OpenShop(market->shops[kAll]);
    EXPECT_EQ(laptop->currentState, LaptopUIManager::MarketplaceUiState::Shop);
    EXPECT_EQ(laptop->currentListings, (std::vector<ListingRef>{offers[1], offers[3], offers[2], offers[0]}));
    EXPECT_EQ(discount.text(), "0%");
    const std::vector<std::string> expected = {"0%", "0%", "3%", "6%"};
    for (std::size_t i = 0; i < 4; ++i) {
        market->ToggleItemInCart(laptop->currentListings[i]);
        EXPECT_EQ(discount.text(), expected[i]) << i + 1 << " in the cart";
    }
    market->ToggleItemInCart(offers[4]);
    EXPECT_EQ(discount.text(), "6%") << "another shop's offer does not count";
    EXPECT_TRUE(label.gameObject()->activeSelf());
}

// The cart control pays only with a controller on the checkout page; the empty checkout page
// says how to leave it for the pointer or the controller.
TEST_F(LaptopFixture, TheCartControlPaysWithAControllerOnTheCheckoutPageAndOtherwiseOpensIt) {
    auto* controller = root->GetComponentInChildren<ControllerManager>(true);
    engine::Text& empty = game.Spawn("EmptyText").AddComponent<engine::Text>();
    laptop->checkoutPageNoItemsInCartText = &empty;
    laptop->openedThisTurn = true;
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "controller" : "pointer");
        controller->controllerActive = pad;
        failure->SetText("");
        laptop->currentState = LaptopUIManager::MarketplaceUiState::Home;
        laptop->GoToCheckout();
        EXPECT_EQ(laptop->currentState, LaptopUIManager::MarketplaceUiState::Checkout);
        EXPECT_EQ(empty.text(), pad ? "No items in cart..." : "No items in cart, click here to go back...");
        laptop->GoToCheckout();
        EXPECT_EQ(failure->text(), pad ? "Nothing in cart" : "") << "a second press pays only with the controller";
    }
}

// A deal of the day shows the share it takes off its market price; a deal whose market price is
// 0 has no share to show and shows none, where the share's division would fail.
TEST_F(LaptopFixture, ADealOfTheDayShowsItsShareOffAndADealWithoutAMarketPriceShowsNone) {
    auto& tile = game.Spawn("Tile");
    auto& collider = tile.AddComponent<MwButtons::ShopCardCollider>();
    engine::Text& off = game.SpawnChild(tile, "Discount").AddComponent<engine::Text>();
    collider.discount = &off;
    collider.dealOfTheDay = &game.SpawnChild(tile, "Deal");
    game.Step();
    struct Case {
        const char* market;
        bool shown;
        std::string text;
    };
    for (const Case& c : {Case{"1.00", true, "-15.00%"}, Case{"0", false, ""}}) {
        SCOPED_TRACE(c.market);
        auto deal = std::make_shared<Types::MarketplaceListing>();
        deal->decoration->id = 3;  // a decoration offer
        deal->discount = true;
        deal->price = Price("0.85");
        deal->marketPrice = Price(c.market);
        deal->turnsUntilExpiry = 1;
        off.SetText("");
        collider.SetListing(deal, market);
        EXPECT_TRUE(collider.dealOfTheDay->activeSelf());
        EXPECT_EQ(off.gameObject()->activeSelf(), c.shown);
        EXPECT_EQ(off.text(), c.text);
    }
}
