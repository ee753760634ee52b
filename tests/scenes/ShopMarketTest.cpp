#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ConversationDriver.h"
#include "ShopMailSteps.h"
#include "ShopPlayer.h"
#include "ShopSceneFixture.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/MailManager.h"
#include "game/core/MathUtilities.h"
#include "game/core/SaveUtility.h"
#include "game/flow/DoorClockManager.h"
#include "game/flow/TurnSummaryManager.h"
#include "game/market/CardPriceManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/ui/UIStateManager.h"

namespace {

using TS = GameTurnManager::TurnState;
using ListingRef = std::shared_ptr<Types::MarketplaceListing>;
using engine::Decimal;

// The shops of the scene's data this journey buys from: one that delivers the next day and one
// that takes two days.
constexpr std::size_t kNextDayShop = 1, kTwoDayShop = 2;

struct MarketJourney : ShopSceneFixture {
    ShopPlayer player{game};

    // Into the room, where the bird's first conversation releases the first day's clock.
    void EnterTheRoom() {
        Get<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState);
        StepUntil([&] { return !Get<GameTurnManager>()->pauseTimeForTutorial; }, 5.0f);
        ASSERT_FALSE(Get<GameTurnManager>()->pauseTimeForTutorial);
    }
    // Real seconds stepped until the condition holds, with the bird heard and the talking
    // visitors at the counter seen to as they come, or the day never ends.
    template <class F>
    float StepUntil(F done, float limit = 600.0f) {
        return player.StepUntilSeeingToTalkers(
            [&] {
                castscene::HearTheBirdIfReady(game);
                return done();
            },
            limit);
    }
    // The night: the shut door clicked, the evening's summary to its Next, the next morning.
    void EndTheDay() {
        auto* turns = Get<GameTurnManager>();
        const int day = turns->currentTurn;
        StepUntil([&] { return turns->turnState == TS::Evening; });
        game.StepSeconds(2.0f);
        player.Tap(player.ScreenOf(*engine::GameObject::Find("DoorCollider")));
        auto* summary = Get<TurnSummaryManager>();
        StepUntil([&] { return summary->nextButton->activeSelf(); }, 10.0f);
        game.Step(8);
        player.Tap(ShopPlayer::ScreenOfUi(*summary->nextButton));
        ASSERT_EQ(turns->currentTurn, day + 1);
        StepUntil([&] { return Get<UIStateManager>()->GetCurrentState() == UIStateManager::UIStateType::RoomState; },
                  12.0f);
    }
    std::vector<ListingRef> CardOffersOf(std::size_t shop) {
        auto* market = Get<MarketplaceManager>();
        auto offers = market->GetListingsForShop(*market->shops.at(shop));
        std::erase_if(offers, [](const ListingRef& o) { return !o->IsCardAd(); });
        return offers;
    }
    bool Owns(const std::string& serial) {
        const auto cards = Get<InventoryManager>()->GetPlayerCards();
        return std::any_of(cards.begin(), cards.end(), [&](const auto& c) { return c->serialNumber == serial; });
    }
    // The parcel first in the mailbox opened, and each of its cards taken; answers their serials
    // in order.
    std::vector<std::string> OpenTheParcelAndTakeItsCards() {
        std::vector<std::string> taken;
        LetterCollision* parcel = shopmail::ShowTheMailbox();
        EXPECT_TRUE(parcel && shopmail::DragItOpen(player, *parcel));
        std::vector<engine::GameObject*> elements;
        for (const auto& element : Get<MailManager>()->renderedCards)
            if (element) elements.push_back(element.Get());
        for (engine::GameObject* element : elements) taken.push_back(shopmail::TakeTheCard(player, *element));
        std::sort(taken.begin(), taken.end());
        StepUntil([&] { return Get<UIStateManager>()->GetCurrentState() == UIStateManager::UIStateType::RoomState; },
                  3.0f);
        return taken;
    }
};

}  // namespace

// Day 1 on the real loop: the morning's listing event stocks every shop; three offers of two
// shops go into the cart and the checkout takes the items, two shippings and the fee; the night's
// save and a reload keep both parcels; each arrives on its own day, is opened and its cards reach
// the collection at the prices paid.
TEST_F(MarketJourney, TheDaysOffersArePaidForAndComeByMailOnTheirDaysAcrossAReload) {
    LoadShop(0, false);
    EnterTheRoom();
    auto* market = Get<MarketplaceManager>();
    StepUntil([&] { return !market->listedAds.empty(); }, 5.0f);
    for (const auto& shop : market->shops) {
        SCOPED_TRACE(shop->name);
        if (shop->airlineShop) continue;     // its one offer is the island ticket, priced by its own rule
        if (shop->decorationShop) continue;  // stocked by the decorations' own restock
        const auto offers = market->GetListingsForShop(*shop);
        // The first day's news adds Common cards of its colour to one of the day's shops after the
        // listing event, at the new offers' share of the market price.
        int colourOffers = 0;
        for (const auto& offer : offers) {
            const Decimal marketPrice = offer->IsCardAd() ? CardPriceManager::GetCardPrice(offer->card)
                                                     : CardPriceManager::GetBoosterPrice(offer->booster->set->id);
            if (offer->IsCardAd() && offer->price != marketPrice) {
                EXPECT_EQ(offer->price, MathUtilities::RoundToFiveCents(marketPrice * market->listingPriceProportion));
                EXPECT_EQ(offer->card->card->rarity, Types::CardRarity::Common);
                ++colourOffers;
            } else {
                EXPECT_EQ(offer->price, marketPrice);
            }
        }
        EXPECT_GE(static_cast<int>(offers.size()) - colourOffers, shop->minAds);
        EXPECT_LE(static_cast<int>(offers.size()) - colourOffers, shop->maxAds);
    }

    const auto nextDay = CardOffersOf(kNextDayShop), twoDay = CardOffersOf(kTwoDayShop);
    ASSERT_GE(nextDay.size(), 2u);
    ASSERT_GE(twoDay.size(), 1u);
    const std::vector<ListingRef> bought = {nextDay[0], twoDay[0], nextDay[1]};
    for (const auto& offer : bought) market->ToggleItemInCart(offer);
    Decimal items(0);
    for (const auto& offer : bought) items += offer->price;  // two of one shop: no bulk discount
    const Decimal total = items + market->GetShippingPerStore() * Decimal(2) + market->GetProcessingFee();
    EXPECT_EQ(market->GetCartTotal(), total);
    auto* inventory = Get<InventoryManager>();
    const Decimal before = inventory->balance;
    ASSERT_GE(before, total);

    market->CheckoutCurrentCart();
    EXPECT_EQ(inventory->balance, before - total);
    EXPECT_TRUE(market->cart.empty());
    for (const auto& offer : bought)
        EXPECT_EQ(std::count(market->listedAds.begin(), market->listedAds.end(), offer), 0) << "off the market";
    auto* mail = Get<MailManager>();
    ASSERT_EQ(mail->incomingMail.size(), 2u);
    EXPECT_EQ(mail->incomingMail[0]->contents, (std::vector<ListingRef>{nextDay[0], nextDay[1]}));
    EXPECT_EQ(mail->incomingMail[1]->contents, (std::vector<ListingRef>{twoDay[0]}));
    std::vector<std::string> serials;
    std::vector<Decimal> paid;
    for (const auto& offer : bought) {
        serials.push_back(offer->card->serialNumber);
        paid.push_back(offer->price);
    }

    // The night posts nothing new: the next-day parcel is in the mailbox, the other on its way.
    EndTheDay();
    ASSERT_EQ(mail->recievedMail.size(), 1u);
    ASSERT_EQ(mail->incomingMail.size(), 1u);
    EXPECT_EQ(mail->incomingMail[0]->turnsToArrive, 1);

    // A continued game finds both parcels where the night's save left them, and the market's
    // offers it saved: those the morning's event left, beside the ones it made today.
    std::set<std::string> savedOffers;
    const auto file = SaveUtility::GetSavedData();
    ASSERT_TRUE(file);
    for (const auto& offer : (*file->saveSlots)[0]->marketplaceListings) savedOffers.insert(offer->id);
    ASSERT_FALSE(savedOffers.empty());
    LoadShop(0, true);
    market = Get<MarketplaceManager>();
    StepUntil([&] { return !market->listedAds.empty(); }, 5.0f);
    int kept = 0;
    for (const auto& offer : market->listedAds) {
        const bool wasSaved = savedOffers.count(offer->id) != 0;
        kept += wasSaved;
        EXPECT_TRUE(wasSaved || offer->turnCreated == 2) << offer->id;
    }
    EXPECT_GE(kept, 1) << "the saved offers are back on the market";
    mail = Get<MailManager>();
    ASSERT_EQ(mail->recievedMail.size(), 1u);
    ASSERT_EQ(mail->incomingMail.size(), 1u);
    EXPECT_EQ(mail->incomingMail[0]->contents.at(0)->card->serialNumber, serials[1]);
    for (const auto& serial : serials) EXPECT_FALSE(Owns(serial)) << serial;

    std::vector<std::string> firstParcel = {serials[0], serials[2]};
    std::sort(firstParcel.begin(), firstParcel.end());
    EXPECT_EQ(OpenTheParcelAndTakeItsCards(), firstParcel);
    EXPECT_TRUE(Owns(serials[0]));
    EXPECT_TRUE(Owns(serials[2]));
    EXPECT_FALSE(Owns(serials[1]));

    Get<DoorClockManager>()->ClockSelected();
    EndTheDay();
    ASSERT_EQ(Get<MailManager>()->recievedMail.size(), 1u) << "the two-day parcel on the third day";
    EXPECT_EQ(OpenTheParcelAndTakeItsCards(), (std::vector<std::string>{serials[1]}));
    for (std::size_t i = 0; i < serials.size(); ++i) {
        const auto cards = Get<InventoryManager>()->GetPlayerCards();
        const auto copy =
            std::find_if(cards.begin(), cards.end(), [&](const auto& c) { return c->serialNumber == serials[i]; });
        ASSERT_NE(copy, cards.end()) << serials[i];
        EXPECT_EQ((*copy)->purchasedAt, paid[i]) << "the price paid is the copy's purchase price";
    }
}

// The postman in person: the day a parcel arrives he comes to the counter and his talk opens the
// mailbox; a parcel left there unopened brings him back the next day, and it opens then.
TEST_F(MarketJourney, ThePostmanBringsEachParcelAndComesBackForMailLeftUnopened) {
    LoadShop(0, false);
    EnterTheRoom();
    auto* market = Get<MarketplaceManager>();
    StepUntil([&] { return !market->listedAds.empty(); }, 5.0f);
    const ListingRef wanted = CardOffersOf(kNextDayShop).at(0);
    market->ToggleItemInCart(wanted);
    market->CheckoutCurrentCart();
    EndTheDay();

    auto* states = Get<UIStateManager>();
    auto* runner = Get<DialogueRunner>();
    std::string speaker;
    const auto postmanOpensTheMailbox = [&] {
        StepUntil([&] {
            if (runner->isDialogueRunning()) speaker = runner->TitleText();
            return states->GetCurrentState() == UIStateManager::UIStateType::MailState;
        });
        ASSERT_EQ(states->GetCurrentState(), UIStateManager::UIStateType::MailState) << "the postman came";
        EXPECT_EQ(speaker, "Rarire Vuradu Vavuzu");
        ASSERT_EQ(Get<MailManager>()->recievedMail.size(), 1u);
    };
    postmanOpensTheMailbox();
    // Left unopened: the controller's back button, say.
    game.StepSeconds(0.5f);
    states->SwitchState(UIStateManager::UIStateType::RoomState);
    EXPECT_FALSE(Owns(wanted->card->serialNumber));
    EndTheDay();

    postmanOpensTheMailbox();
    EXPECT_EQ(OpenTheParcelAndTakeItsCards(), (std::vector<std::string>{wanted->card->serialNumber}));
    EXPECT_TRUE(Owns(wanted->card->serialNumber));
}

