/*
 * Checks the path of an offer from its making to its delivery: listing events fill the shops and
 * re-price what they hold, the cart adds discounts, shipping and a fee, and the checkout turns
 * paid offers into parcels or a held ticket. Offers live in three lists, the market's own and
 * those of the decoration and airline managers, and the cart shares the same offer objects, so
 * identity matters throughout. Random choices are pinned by a seed, by chances no draw can meet,
 * or by checking only bounds. The last test covers the release order that decides which sets count
 * as newest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "MarketFixture.h"
#include "engine/ui/Text.h"
#include "game/cards/BoosterUtility.h"
#include "game/cards/MailManager.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/core/BalanceUtility.h"
#include "game/core/MathUtilities.h"
#include "game/islandtrip/CgiAirlineManager.h"
#include "game/market/LaptopUIManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/room/DecorationManager.h"

using namespace markettest;

// One listing event on a day with one set out, and one with all three out: every shop carries
// its drawn number of offers from its range, at today's market price.
TEST_F(MarketFixture, EveryShopIsToppedUpFromItsRangeAtTheMarketPrice) {
    // SetUp gives the shops ids 40 to 44, and opening the game replaces them with their places.
    // The other tests rely on this when they use one constant both as an index into the shops and
    // as an offer's shopId.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(market->shops[static_cast<std::size_t>(i)]->GetId(), i) << "the id is the place";
    ListingEvent();
    EXPECT_TRUE(Of(kVintage).empty()) << "with one set out there is nothing vintage";
    EXPECT_TRUE(market->adsToRelease.empty());
    for (int shop : {kLatest, kAll}) {
        const auto& s = *market->shops[static_cast<std::size_t>(shop)];
        const auto offers = Of(shop);
        EXPECT_GE(static_cast<int>(offers.size()), s.minAds) << shop;
        EXPECT_LE(static_cast<int>(offers.size()), s.maxAds) << shop;
        EXPECT_EQ(SetsOf(offers), (std::set<int>{0})) << shop;
    }
    // The two card shops must account for the whole list, so a stray offer under any other shop id
    // would show here.
    EXPECT_EQ(market->listedAds.size(), Of(kLatest).size() + Of(kAll).size())
        << "no offers for the decoration and airline shops";
    for (const auto& offer : market->listedAds) {
        EXPECT_EQ(offer->turnCreated, 1);
        EXPECT_FALSE(offer->seen);
        if (offer->IsBoosterAd()) {
            EXPECT_EQ(offer->price, CardPriceManager::GetBoosterPrice(offer->booster->set->id));
        } else {
            ASSERT_TRUE(offer->IsCardAd());
            const Decimal market = CardPriceManager::GetCardPrice(offer->card);
            EXPECT_EQ(offer->price, market) << "priced at the market by the event's last step";
            EXPECT_EQ(offer->card->purchasedAt, market);
            EXPECT_EQ(offer->card->turnPurchased, 1);
        }
        EXPECT_EQ(offer->marketPrice, offer->price);
    }

    // With three sets out the vintage shop offers the oldest and the latest shop the newest.
    CardLibraryManager::ReleaseSet(1);
    CardLibraryManager::ReleaseSet(2);
    // Offers from the first event would count towards each shop's number and keep set 0 in the
    // latest shop, so the second event starts from an empty list.
    market->listedAds.clear();
    ListingEvent();
    EXPECT_EQ(SetsOf(Of(kVintage)), (std::set<int>{0}));
    EXPECT_EQ(SetsOf(Of(kLatest)), (std::set<int>{2}));
    EXPECT_FALSE(Of(kVintage).empty());
}

// The share removed at each event is drawn first, then one index per removed offer; a shop that
// still holds more than its drawn number gets nothing new, and the survivors follow the market.
TEST_F(MarketFixture, ARepeatedSeedRemovesTheSameShareOfOffersAndTheRestFollowTheMarket) {
    ListingEvent();
    const auto yesterday = market->listedAds;
    // The fixture's minimums guarantee this: two offers from the latest shop and three from the
    // shop of all sets.
    ASSERT_GE(yesterday.size(), 5u);
    // Doubling the prices separates an offer that was re-priced from one that kept yesterday's
    // price.
    for (auto& [id, price] : CardPriceManager::cardPrices) price = price * Decimal(2);

    // What the seed must leave: the share, then the removals, replayed on a copy.
    RandomUtility::ResetForTests(true, 77);
    // The replay has to draw in the same order as RandomlyRemoveOldListings: one Range for the
    // share, then one pop for each removal. An extra or moved draw on either side shifts the
    // sequence and leaves different survivors.
    const float share = RandomUtility::Range(BalanceUtility::GetFloatValue("minAdsToRemoveProportion"),
                                             BalanceUtility::GetFloatValue("maxAdsToRemoveProportion"));
    auto expected = yesterday;
    // The cast cuts off the fraction, so a share of 0.25 over six offers removes one, not two.
    const auto removed = static_cast<int>(share * static_cast<float>(expected.size()));
    // With nothing removed, the comparison below would hold without testing the removal.
    ASSERT_GE(removed, 1);
    for (int i = 0; i < removed; ++i) RandomUtility::PopRandomElementFromList(expected);
    // The replay has used up draws, so the seed is set again to let the method start from the same
    // point.
    RandomUtility::ResetForTests(true, 77);
    market->RandomlyRemoveOldListings();
    EXPECT_EQ(market->listedAds, expected);

    market->CheckForListingPriceConsistency();
    for (const auto& offer : expected)
        if (offer->IsCardAd()) {
            EXPECT_EQ(offer->price, CardPriceManager::GetCardPrice(offer->card)) << "re-priced at today's market";
            // A copy made at 2.00 stays at 2.00 while its offer moves to 4.00; only the offer
            // follows the market.
            EXPECT_EQ(offer->card->purchasedAt * Decimal(2), offer->price) << "its copy keeps what it was made at";
        }

    // A shop over its count gets no new offers; a share under one whole offer removes none.
    market->listedAds.clear();
    // Five offers are more than the latest shop can draw, since its maximum is three.
    for (int i = 0; i < 5; ++i) CardOffer(kLatest, i, "1.00");
    // Equal bounds fix the share at 0.15, and 0.15 of five offers is 0.75, which is cut to zero
    // removals.
    BalanceUtility::floatEntries["minAdsToRemoveProportion"] = 0.15f;
    BalanceUtility::floatEntries["maxAdsToRemoveProportion"] = 0.15f;
    market->RandomlyRemoveOldListings();
    EXPECT_EQ(market->listedAds.size(), 5u);
    const auto made = market->GenerateListings();
    // Only the latest shop is counted, because the other shops are empty and may well receive new
    // offers.
    EXPECT_EQ(std::count_if(made.begin(), made.end(), [](const ListingRef& l) { return l->shopId == kLatest; }), 0);
}

TEST_F(MarketFixture, TheRarityIsForcedAfterFiftyOffersWithoutARareAndFallsBackToTheWholeRange) {
    const auto all = CardLibraryManager::GetReleasedCards();
    // A negative chance cannot be met by any draw, so only the counter can bring a Rare; the 2.0
    // used further down is its opposite and is always met.
    market->chanceOfRare = -1.0f;  // never by chance
    market->chanceOfUncommon = -1.0f;
    // Each call that yields no Rare adds one to the counter. It stands at 50 after the loop, which
    // forces the next call to give a Rare and sets it back to 0.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(market->ChooseCardForStore(all, true)->rarity, Rarity::Common) << i;
    EXPECT_EQ(market->nonRareCardsGenerated, 50);
    EXPECT_EQ(market->ChooseCardForStore(all, true)->rarity, Rarity::Rare) << "the 51st";
    EXPECT_EQ(market->nonRareCardsGenerated, 0);
    market->chanceOfRare = 2.0f;  // by chance
    // Any count above 0 and below 50 will do: it shows that a Rare drawn by chance resets the
    // counter too, without the forced rule taking part.
    market->nonRareCardsGenerated = 7;
    EXPECT_EQ(market->ChooseCardForStore(all, true)->rarity, Rarity::Rare);
    EXPECT_EQ(market->nonRareCardsGenerated, 0);
    // The false argument overrides even the certain Rare chance, and the Common still counts
    // towards the forced Rare.
    EXPECT_EQ(market->ChooseCardForStore(all, false)->rarity, Rarity::Common) << "a colour offer is a Common";
    EXPECT_EQ(market->nonRareCardsGenerated, 1);

    // A range without a card of the drawn rarity offers one of its other cards; none without cards.
    const std::vector<std::shared_ptr<Types::Card>> uncommons = {CardLibraryManager::GetCardById(4)};
    // The Rare chance is still 2.0, so a Rare is drawn; the range holds only card 4, an Uncommon,
    // and the choice falls back to it.
    EXPECT_EQ(market->ChooseCardForStore(uncommons, true)->id, 4);
    // An empty range gives null, so a caller must check the result before using it.
    EXPECT_EQ(market->ChooseCardForStore({}, true), nullptr);
}

// The first day's colour offers are Commons of the colour at the offers' own price, until the
// next event prices them at the market.
TEST_F(MarketFixture, AColourOfferIsACommonOfTheColourAtTheListingPrice) {
    // This shop makes a booster half the time when no colour is asked for, so six card offers in a
    // row would come by luck only once in 64 runs.
    const auto& shop = *market->shops[kAll];
    for (int i = 0; i < 6; ++i) market->GenerateListingForShop(shop, market->listedAds, 1, Types::CardColour::Blue);
    ASSERT_EQ(market->listedAds.size(), 6u);
    for (const auto& offer : market->listedAds) {
        ASSERT_TRUE(offer->IsCardAd()) << "never a booster";
        EXPECT_EQ(offer->card->card->colour, Types::CardColour::Blue);
        EXPECT_EQ(offer->card->card->rarity, Rarity::Common);
        const Decimal market = CardPriceManager::GetCardPrice(offer->card);
        // The offer asks a tenth above the market: a card worth 2.00 is listed at 2.20, while
        // marketPrice stays at 2.00.
        EXPECT_EQ(offer->price, MathUtilities::RoundToFiveCents(market * Decimal::FromFloat(1.1f)));
        EXPECT_EQ(offer->marketPrice, market);
    }
    // Black is only the Uncommon of the first set: the offer is that card.
    market->GenerateListingForShop(shop, market->listedAds, 1, Types::CardColour::Black);
    // In the released set only card 4 has colour 4, so a Common of that colour cannot be found and
    // the choice falls back to the colour's whole range.
    EXPECT_EQ(market->listedAds.back()->card->card->id, 4);
}

// Each of the three lists gets one offer, so the test shows both that GetListingsForShop reads the
// right list and that RemoveAd finds an offer in whichever list holds it.
TEST_F(MarketFixture, AnOfferLeavesTheListThatHoldsItAndAnEmptyMarketHasNoFirstOffer) {
    EXPECT_EQ(market->GetFirstAd(), nullptr);
    auto* decorations = root->GetComponentInChildren<DecorationManager>(true);
    auto* airline = root->GetComponentInChildren<CgiAirlineManager>(true);
    auto decoration = std::make_shared<Types::MarketplaceListing>();
    decoration->decoration->id = 2;
    decoration->shopId = kDecorations;
    auto ticket = std::make_shared<Types::MarketplaceListing>();
    ticket->airlineTicket = true;
    decorations->marketplaceDecorations = {decoration};
    airline->shopListings = {ticket};
    const auto card = CardOffer(kLatest, 1, "2.00");
    // The copy has the same field values, down to the same card pointer, so a removal that
    // compared contents would take out the real offer.
    const auto twin = std::make_shared<Types::MarketplaceListing>(*card);  // equal, but another offer
    EXPECT_EQ(market->GetFirstAd(), card);
    EXPECT_EQ(Of(kDecorations), (std::vector<ListingRef>{decoration}));
    EXPECT_EQ(Of(kAirline), (std::vector<ListingRef>{ticket}));

    market->RemoveAd(twin);
    EXPECT_EQ(market->listedAds.size(), 1u) << "found by identity";
    for (const auto& offer : {decoration, ticket, card}) market->RemoveAd(offer);
    EXPECT_TRUE(decorations->marketplaceDecorations.empty());
    EXPECT_TRUE(airline->shopListings.empty());
    EXPECT_TRUE(market->listedAds.empty());
}

// ---- the cart ----

TEST_F(MarketFixture, EachShopsLinesTakeItsBulkDiscountRoundedToFiveCents) {
    // The rows trace the steps of the discount: none for two items, 3% for three, 6% for four and
    // 8% from five on, while decorations get none. Four at 1.35 give 1.269 each, rounded to 1.25.
    // Three at 0.05 give 0.0485, rounded back to 0.05, and a price of 0.00 still costs 0.05, the
    // least an item can cost.
    struct Case {
        int shop;
        int items;
        const char* price;
        // The expected price of one item after the discount, not the sum for the shop.
        const char* line;
    } const cases[] = {
        {kLatest, 2, "10.00", "10.00"}, {kLatest, 3, "10.00", "9.70"}, {kLatest, 4, "10.00", "9.40"},
        {kLatest, 5, "10.00", "9.20"},  {kLatest, 6, "10.00", "9.20"}, {kDecorations, 3, "10.00", "10.00"},
        {kLatest, 3, "0.05", "0.05"},   {kLatest, 3, "0.00", "0.05"},  {kLatest, 4, "1.35", "1.25"},
    };
    auto* decorations = root->GetComponentInChildren<DecorationManager>(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.items) + " from shop " + std::to_string(c.shop) + " at " + c.price);
        market->listedAds.clear();
        decorations->marketplaceDecorations.clear();
        market->ClearCart();
        for (int i = 0; i < c.items; ++i) {
            auto offer = CardOffer(c.shop, i % 4, c.price);
            if (c.shop == kDecorations) {
                // CardOffer has just put the offer on the market's list. A decoration is offered
                // from its manager's list, so the offer is taken off here, loses its card and is
                // added there.
                market->listedAds.pop_back();
                offer->card = nullptr;
                offer->decoration->id = i;
                decorations->marketplaceDecorations.push_back(offer);
            }
            market->ToggleItemInCart(offer);
        }
        // Rounding happens per item, before the sum: four at 1.35 come to 4 x 1.25 = 5.00, where
        // rounding the discounted sum of 5.076 would give 5.10.
        EXPECT_EQ(market->GetCartCardTotal(), Price(c.line) * Decimal(c.items));
        // Decoration offers have no card, hence the null check.
        for (const auto& item : market->cart)
            if (item->card) EXPECT_EQ(item->card->purchasedAt, Price(c.line)) << "the copy carries its line";
    }

    // The legendary offer counts towards its shop's discount.
    market->listedAds.clear();
    market->ClearCart();
    auto legendary = std::make_shared<Types::MarketplaceListing>();
    legendary->legendaryCard = true;
    legendary->shopId = kVintage;
    legendary->price = Price("500");
    market->listedAds.push_back(legendary);
    for (const auto& offer : {legendary, CardOffer(kVintage, 0, "10.00"), CardOffer(kVintage, 1, "10.00")})
        market->ToggleItemInCart(offer);
    // Three items from one shop take 3% off each, the legendary included: 500 becomes 485.00 and
    // each 10.00 becomes 9.70.
    EXPECT_EQ(market->GetCartCardTotal(), Price("485.00") + Price("9.70") * Decimal(2));
    market->ToggleItemInCart(legendary);
    EXPECT_EQ(market->cart.size(), 2u) << "a second toggle takes it out";
    // Two items are below the discount's first step, so the remaining cards return to their full
    // 10.00; the total is worked out from the present cart.
    EXPECT_EQ(market->GetCartCardTotal(), Price("20.00"));
}

TEST_F(MarketFixture, ShippingIsChargedPerShopAndTheFeeOncePerOrder) {
    EXPECT_EQ(market->GetShippingPerStore(), Price("2.50"));
    EXPECT_EQ(market->GetProcessingFee(), Price("0.50"));
    // GetCartTotal adds the fee without looking at the cart; refusing an empty order is left to
    // the checkout.
    EXPECT_EQ(market->GetCartTotal(), Price("0.50")) << "an empty cart: the fee alone";
    market->ToggleItemInCart(CardOffer(kLatest, 0, "2.00"));
    market->ToggleItemInCart(CardOffer(kLatest, 1, "2.00"));
    // Two offers from the same shop share one shipping charge.
    EXPECT_EQ(market->GetCartShipping(), Price("2.50"));
    market->ToggleItemInCart(CardOffer(kAll, 2, "2.00"));
    auto ticket = std::make_shared<Types::MarketplaceListing>();
    ticket->airlineTicket = true;
    ticket->shopId = kAirline;
    ticket->price = Price("30.00");
    root->GetComponentInChildren<CgiAirlineManager>(true)->shopListings = {ticket};
    market->ToggleItemInCart(ticket);
    EXPECT_EQ(market->GetCartShipping(), Price("5.00") + Price("2.50")) << "the ticket ships as a shop of its own";
    // Shipping is three shops at 2.50, and the items are three cards at 2.00 plus the ticket at
    // 30.00, which makes 44.00 with the fee. No shop has three items, so no discount applies.
    EXPECT_EQ(market->GetCartTotal(), Price("0.50") + Price("7.50") + Price("36.00"));
}

// Two cards of one shop and a booster of another: the money falls by the total, the offers leave
// the market, and each shop's items come in one parcel after its own days, in cart order.
TEST_F(MarketFixture, TheCheckoutPaysAndPostsOneParcelPerShop) {
    const auto first = CardOffer(kLatest, 0, "2.00");
    auto booster = std::make_shared<Types::MarketplaceListing>();
    booster->booster = BoosterUtility::CreateBooster(CardLibraryManager::GetReleasedSets().front());
    booster->shopId = kAll;
    booster->price = Price("9.00");
    market->listedAds.push_back(booster);
    // The booster stands between the two cards of the latest shop, so the parcels can only be
    // right if the checkout groups items by shop and not by neighbours in the cart.
    const auto second = CardOffer(kLatest, 3, "4.45");
    auto ticket = std::make_shared<Types::MarketplaceListing>();
    ticket->airlineTicket = true;
    ticket->shopId = kAirline;
    ticket->price = Price("30.00");
    auto* airline = root->GetComponentInChildren<CgiAirlineManager>(true);
    airline->shopListings = {ticket};
    for (const auto& item : {first, booster, second, ticket}) market->ToggleItemInCart(item);
    // The sum is 53.45: the fee, shipping for three shops, and four items at full price.
    const Decimal total =
        Price("0.50") + Price("7.50") + Price("2.00") + Price("9.00") + Price("4.45") + Price("30.00");
    ASSERT_EQ(market->GetCartTotal(), total);
    // A balance equal to the total must be accepted; the affordability check refuses only less.
    inventory->SetBalance(total);  // exactly enough

    market->CheckoutCurrentCart();
    EXPECT_EQ(inventory->balance, Decimal(0));
    EXPECT_TRUE(market->cart.empty());
    EXPECT_TRUE(market->listedAds.empty());
    EXPECT_TRUE(airline->shopListings.empty());
    EXPECT_TRUE(airline->hasAirlineTicket) << "the ticket is the player's, in no parcel";
    // Three shops charge shipping, but only two send a parcel.
    ASSERT_EQ(mail->incomingMail.size(), 2u);
    EXPECT_EQ(mail->incomingMail[0]->contents, (std::vector<ListingRef>{first, second}));
    // The delivery days come from the fixture's shops: two for the latest shop and three for the
    // shop of all sets. A parcel starts with its full time still to run.
    EXPECT_EQ(mail->incomingMail[0]->turnsToArrive, 2);
    EXPECT_EQ(mail->incomingMail[0]->maxTurnsToArrive, 2);
    EXPECT_EQ(mail->incomingMail[1]->contents, (std::vector<ListingRef>{booster}));
    EXPECT_EQ(mail->incomingMail[1]->turnsToArrive, 3);
    EXPECT_EQ(first->card->purchasedAt, Price("2.00"));
    EXPECT_EQ(second->card->purchasedAt, Price("4.45"));
}

// A failed checkout says why and changes nothing. An item its shop no longer offers (taken off
// the market, or naming another shop or none) is refused rather than posted for nothing.
TEST_F(MarketFixture, AFailedCheckoutSaysWhyAndLeavesTheCartTheMarketAndTheMoney) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas capture nothing and receive the fixture as an
        // argument.
        void (*spoil)(MarketFixture&, const ListingRef& item);
        // The order costs 5.45: 2.00 and 0.45 for the cards, 2.50 shipping and the 0.50 fee. The
        // row with 5.40 therefore falls one five-cent step short.
        const char* balance;
        const char* message;
    } const cases[] = {
        {"an empty cart", [](MarketFixture& f, const ListingRef&) { f.market->ClearCart(); }, "100.00",
         "Nothing in cart"},
        {"too little money", [](MarketFixture&, const ListingRef&) {}, "5.40", "You cannot afford all these items"},
        {"an item off the market", [](MarketFixture& f, const ListingRef& item) { f.market->RemoveAd(item); }, "100.00",
         "An item in your cart is no longer on offer"},
        {"a decoration offer naming a card shop",
         [](MarketFixture& f, const ListingRef& item) {
             // The offer moves to the decoration manager's list but keeps the latest shop's id. It
             // is on offer somewhere, just not at the shop it names, and that must be refused.
             f.market->RemoveAd(item);
             item->card = nullptr;
             item->decoration->id = 3;
             f.root->GetComponentInChildren<DecorationManager>(true)->marketplaceDecorations.push_back(item);
         },
         "100.00", "An item in your cart is no longer on offer"},
        {"an item of no shop", [](MarketFixture&, const ListingRef& item) { item->shopId = 17; }, "100.00",
         "An item in your cart is no longer on offer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        market->listedAds.clear();
        root->GetComponentInChildren<DecorationManager>(true)->marketplaceDecorations.clear();
        market->ClearCart();
        failure->SetText("");
        // This offer stays valid in every row but the empty cart, so a checkout that handled items
        // one at a time would sell it before reaching the bad one; the order must be refused
        // whole.
        const auto kept = CardOffer(kLatest, 0, "2.00");
        const auto item = CardOffer(kLatest, 1, "0.45");
        market->ToggleItemInCart(kept);
        market->ToggleItemInCart(item);
        c.spoil(*this, item);
        inventory->SetBalance(Price(c.balance));
        // The copies are taken after the spoiling step, so the comparisons below show only what
        // the checkout itself changes.
        const auto cart = market->cart;
        const auto onMarket = market->listedAds;
        market->CheckoutCurrentCart();
        EXPECT_EQ(failure->text(), c.message);
        EXPECT_EQ(inventory->balance, Price(c.balance));
        EXPECT_EQ(market->cart, cart);
        EXPECT_EQ(market->listedAds, onMarket);
        EXPECT_TRUE(mail->incomingMail.empty());
    }
}

// Runs without the market fixture, on a library of four sets with one card each, so the expected
// ids can be read straight from the release order.
TEST(LatestReleasedSets, FollowTheReleaseOrderNewestFirstAndWithNoneOutTheListsLastSets) {
    testsupport::PictureFolder pictures{{"Swift"}, {"art_0"}};
    CardLibraryManager::ResetForTests();
    TextAccessor data;
    data.abilities = R"({"Items":[{"id":0,"name":"Swift"}]})";
    data.cardList = R"({"Items":[{"id":0,"name":"A"},{"id":1,"name":"B"},{"id":2,"name":"C"},{"id":3,"name":"D"}]})";
    data.setList = R"({"Items":[{"id":0,"name":"*S0","cards":[0]},{"id":1,"name":"*S1","cards":[1]},)"
                   R"({"id":2,"name":"*S2","cards":[2]},{"id":3,"name":"*S3","cards":[3]}]})";
    data.setDesciption = R"({"Items":[]})";
    CardLibraryManager::GenerateLibraryFromFile(data);
    CardLibraryManager::LockAllSets();
    engine::test::HeadlessGame game;
    auto& releases = game.Spawn("Releases").AddComponent<SetReleaseManagers>();
    // The order differs from the set list on purpose, and 9 names no set.
    releases.setOrder = {2, 0, 9, 3, 1};
    const auto ids = [&](int n) {
        std::vector<int> out;
        for (const auto& s : releases.GetNLatestReleasedSets(n)) out.push_back(s->id);
        return out;
    };
    // Before any release the set list decides, not setOrder, whose last two known ids would be 3
    // and 1.
    EXPECT_EQ(ids(2), (std::vector<int>{2, 3})) << "none out: the last two of the set list";
    CardLibraryManager::ReleaseSet(2);
    CardLibraryManager::ReleaseSet(0);
    CardLibraryManager::ReleaseSet(3);
    // Set 1 is last in the order but not out, so the walk from the end passes it and stops at 3.
    EXPECT_EQ(ids(1), (std::vector<int>{3}));
    EXPECT_EQ(ids(2), (std::vector<int>{3, 0})) << "an id of no set is passed over";
    // Asking for more sets than are out gives just the three released ones, with no filling up
    // from the unreleased.
    EXPECT_EQ(ids(5), (std::vector<int>{3, 0, 2}));
    // The library is static, so it is emptied again for whichever test runs next.
    CardLibraryManager::ResetForTests();
}
