#pragma once
// The marketplace of a small shop, shared by the marketplace's and the laptop's suites.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../shop/ShopFloorFixture.h"
#include "engine/ui/Text.h"
#include "game/cards/MailManager.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/market/LaptopUIManager.h"
#include "game/market/MarketplaceManager.h"

namespace markettest {

using engine::Decimal;
using Shop = Types::MarketplaceShop;
using ListingRef = std::shared_ptr<Types::MarketplaceListing>;
using Rarity = Types::CardRarity;

constexpr int kVintage = 0, kLatest = 1, kAll = 2, kDecorations = 3, kAirline = 4;

// The marketplace of a small shop: three sets of six cards (four Commons, an Uncommon, a Rare;
// card i has colour i mod 5), Commons at 2.00, Uncommons at 4.00, Rares at 10.00, the first set
// out, and five shops: a vintage one, one of the latest set, one of every set that sells
// boosters, the decoration shop and the airline shop, whose scene ids are not their places.
struct MarketFixture : ShopFloorFixture {
    MarketplaceManager* market = nullptr;
    LaptopUIManager* laptop = nullptr;
    MailManager* mail = nullptr;
    engine::Text* failure = nullptr;

    void SetUp() override {
        ShopFloorFixture::SetUp();
        CardLibraryManager::ResetForTests();
        TextAccessor data;
        data.abilities = R"({"Items":[{"id":0,"name":"Swift"}]})";
        std::string cards = R"({"Items":[)";
        for (int i = 0; i < 18; ++i) {
            const int rarity = i % 6 == 4 ? 1 : i % 6 == 5 ? 2 : 0;
            cards += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + R"(,"name":"C)" +
                     std::to_string(i) + R"(","rarity":)" + std::to_string(rarity) + R"(,"colour":)" +
                     std::to_string(i % 5) + "}";
        }
        data.cardList = cards + "]}";
        data.setList = R"({"Items":[{"id":0,"name":"*Dawn","cards":[0,1,2,3,4,5]},)"
                       R"({"id":1,"name":"#Dusk","cards":[6,7,8,9,10,11]},)"
                       R"({"id":2,"name":"+Noon","cards":[12,13,14,15,16,17]}]})";
        data.setDesciption = R"({"Items":[]})";
        CardLibraryManager::GenerateLibraryFromFile(data);
        CardLibraryManager::LockAllSets();
        CardLibraryManager::ReleaseSet(0);
        beforeStart = [this] {
            market = root->GetComponentInChildren<MarketplaceManager>(true);
            market->shops = {
                MakeShop(40, Shop::CardRange::Vintage, 2, 3, 1, 0.0f),
                MakeShop(41, Shop::CardRange::Latest, 2, 3, 2, 0.0f), MakeShop(42, Shop::CardRange::All, 3, 4, 3, 0.5f),
                MakeShop(43, Shop::CardRange::All, 0, 0, 1, 0.0f), MakeShop(44, Shop::CardRange::All, 0, 0, 1, 0.0f)};
            market->shops[kDecorations]->decorationShop = true;
            market->shops[kAirline]->airlineShop = true;
        };
        Open();
        laptop = root->GetComponentInChildren<LaptopUIManager>(true);
        mail = root->GetComponentInChildren<MailManager>(true);
        failure = &game.Spawn("FailureNotice").AddComponent<engine::Text>();
        laptop->failedCheckoutMessage = failure;
        root->GetComponentInChildren<SetReleaseManagers>(true)->setOrder = {0, 1, 2};
        std::map<std::string, Decimal> prices;
        for (int i = 0; i < 18; ++i)
            prices[std::to_string(i)] = Price(i % 6 == 4 ? "4.00" : i % 6 == 5 ? "10.00" : "2.00");
        CardPriceManager::LoadCardPrices(prices);
    }

    static std::shared_ptr<Shop> MakeShop(int id, Shop::CardRange range, int minAds, int maxAds, int days,
                                          float boosters) {
        auto shop = std::make_shared<Shop>();
        shop->SetId(id);
        shop->name = "Shop " + std::to_string(id);
        shop->cardRange = range;
        shop->minAds = minAds;
        shop->maxAds = maxAds;
        shop->minTimeToDeliver = days;
        shop->chanceOfMintCondition = 0.5f;
        shop->chanceOfBooster = boosters;
        return shop;
    }
    // The day's listing event, as the day's schedule runs it.
    void ListingEvent() {
        market->GenerateNewListings();
        market->ReleaseListingsForDay();
        market->CheckForListingPriceConsistency();
    }
    std::vector<ListingRef> Of(int shop) const {
        return market->GetListingsForShop(*market->shops[static_cast<std::size_t>(shop)]);
    }
    ListingRef CardOffer(int shop, int cardId, const char* price) {
        auto offer = std::make_shared<Types::MarketplaceListing>();
        offer->card = Copy(cardId);
        offer->shopId = shop;
        offer->price = Price(price);
        market->listedAds.push_back(offer);
        return offer;
    }
    static std::set<int> SetsOf(const std::vector<ListingRef>& offers) {
        std::set<int> sets;
        for (const auto& o : offers)
            if (o->IsCardAd()) sets.insert(CardLibraryManager::GetSetForCard(*o->card->card)->id);
        return sets;
    }
};

}  // namespace markettest
