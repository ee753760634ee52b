// The laptop of the real shop scene on the real loop: opened from the room, a shop's list
// scrolled, an offer inspected with its price chart, bought and paid for; drawn offscreen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ConversationDriver.h"
#include "ShopPlayer.h"
#include "ShopSceneFixture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/ui/Text.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/MailManager.h"
#include "game/market/CardDisplayManager.h"
#include "game/market/CardPriceChartManager.h"
#include "game/market/CardNameUIElement.h"
#include "game/market/LaptopUIManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/market/ShopButtonHandler.h"
#include "game/market/ShopCardCollider.h"
#include "game/room/CardHoverCloneHandler.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/ScrollContainerLogic.h"
#include "game/ui/UIStateManager.h"
#include "game/core/ToTextUtilities.h"
#include "support/OffscreenWindow.h"
#include "support/TestOutput.h"

namespace {

using engine::Decimal;
using ListingRef = std::shared_ptr<Types::MarketplaceListing>;
using State = UIStateManager::UIStateType;

struct LaptopJourney : ShopSceneFixture {
    ShopPlayer player{game};
    std::unique_ptr<engine::SdlWindow> window;

    void TearDown() override {
        if (window) {
            game.SetRenderSystem(nullptr);
            window.reset();
        }
        ShopSceneFixture::TearDown();
    }
    void Draw() {
        window = testsupport::OffscreenWindow();
        game.SetRenderSystem(window.get());
    }
    void Shoot(const std::string& name) {
        std::string error;
        ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(testsupport::TestOutputPath(name), &error)) << error;
    }
    LaptopUIManager* Laptop() { return Get<LaptopUIManager>(); }
    State Current() { return Get<UIStateManager>()->GetCurrentState(); }

    // The first morning in the room, the bird heard, the day's offers on the market and the
    // laptop open for business (as the first day's read news leaves it).
    void MorningInTheRoom() {
        LoadShop(0, false);
        Get<UIStateManager>()->SwitchState(State::RoomState);
        player.StepUntil([&] {
            castscene::HearTheBirdIfReady(game);
            return !Get<GameTurnManager>()->pauseTimeForTutorial && !Get<MarketplaceManager>()->listedAds.empty();
        }, 10.0f);
        ASSERT_FALSE(Get<MarketplaceManager>()->listedAds.empty());
        Get<RoomFocusManager>()->ToggleFocussableObject(true, RoomFocusManager::FocussableObjectType::Laptop);
    }
    // A click on the laptop on the counter, and the day's opening of the site played out.
    void OpenTheLaptop() {
        player.Tap(player.ScreenOf(*engine::GameObject::Find("LaptopCollider")));
        player.StepUntil([&] { return Current() == State::LaptopState; }, 2.0f);
        ASSERT_EQ(Current(), State::LaptopState);
        game.StepSeconds(1.5f);
    }
    MwButtons::ShopButtonHandler* ShopButton(std::size_t slot) {
        return Laptop()->shopButtonSpawnPoints.at(slot)->GetChild(0)->GetComponent<MwButtons::ShopButtonHandler>();
    }
    // Fills the shop up with more of the catalogue's cards, so that its list is longer than its page.
    void Restock(const Types::MarketplaceShop& shop, int offers) {
        auto* market = Get<MarketplaceManager>();
        const auto cards = CardLibraryManager::GetReleasedCards();
        for (int i = 0; i < offers; ++i) {
            auto offer = std::make_shared<Types::MarketplaceListing>();
            const auto& card = cards[static_cast<std::size_t>(i) % cards.size()];
            const Decimal price = CardPriceManager::GetCardPrice(card->id, Types::CardCondition::Mint, false);
            offer->card = CardLibraryManager::GeneratePhysicalCard(card, Types::CardCondition::Mint, price, false, false, 1);
            offer->price = offer->marketPrice = price;
            offer->shopId = shop.GetId();
            market->listedAds.push_back(offer);
        }
    }
    // The first of the day's shops that sells cards.
    std::size_t CardShopSlot() {
        const auto& shown = Laptop()->ShopsToRenderThisTurn();
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (!shown[i]->decorationShop && !shown[i]->airlineShop) return i;
        ADD_FAILURE() << "no card shop today";
        return 0;
    }
    ScrollContainerLogic& List() { return *Laptop()->shopPageScrollContainer.Get(); }
    engine::Vector2 ListCentre() { return ShopPlayer::ScreenOfUi(*List().gameObject()); }
    std::vector<MwButtons::ShopCardCollider*> Tiles() {
        std::vector<MwButtons::ShopCardCollider*> tiles;
        for (const auto& t : Laptop()->renderedTiles)
            if (t) tiles.push_back(t->GetComponent<MwButtons::ShopCardCollider>());
        return tiles;
    }
};

}  // namespace

// The laptop with a shop open, and the inspection view of the offer whose price moved most.
TEST_F(LaptopJourney, TheLaptopShowsAShopAndTheInspectionViewItsChart) {
    Draw();
    MorningInTheRoom();
    OpenTheLaptop();
    player.Tap(ShopPlayer::ScreenOfUi(*ShopButton(CardShopSlot())->gameObject()));
    game.StepSeconds(1.0f);
    Shoot("laptop_shop.png");
    auto shot = engine::ScreenCapture::CaptureScreenshotAsTexture();
    // The origin is the bottom left: the site's bar across the top, the first tile below it.
    const engine::Color32 bar = shot->GetPixel32(640, 720 - 75);
    EXPECT_LT(bar.r, 60);
    EXPECT_GT(bar.b, 60) << "the bar's teal";
    EXPECT_GT(shot->GetPixel32(150, 720 - 300).r, 230) << "a tile's white";

    // The hover preview of the first card offer, under a mouse.
    for (const auto* tile : Tiles())
        if (tile->listing->IsCardAd()) {
            player.MoveTo(ShopPlayer::ScreenOfUi(*tile->gameObject()));
            break;
        }
    game.StepSeconds(0.6f);
    ASSERT_TRUE(Get<CursorManager>()->cardHoverClone->focussed);
    Shoot("laptop_hover_preview.png");

    const MwButtons::ShopCardCollider* card = nullptr;
    float widest = -1.0f;
    for (const auto* tile : Tiles()) {
        if (!tile->listing->IsCardAd()) continue;
        const auto points = CardDisplayManager::BuildChartPoints(tile->listing->card, Get<GameTurnManager>()->currentTurn);
        float low = points.front().coordinates[1], high = low;
        for (const auto& p : points) {
            low = std::min(low, p.coordinates[1]);
            high = std::max(high, p.coordinates[1]);
        }
        if (high - low > widest) {
            widest = high - low;
            card = tile;
        }
    }
    ASSERT_NE(card, nullptr);
    // The month's news moved its price: up, down on a reprint, and up again.
    const int id = card->listing->card->card->id, today = Get<GameTurnManager>()->currentTurn;
    CardPriceManager::AddNewPriceEvent(id, Decimal::Parse("0.40"), Decimal::Parse("0.65"), today - 20, "Collectors want it", true);
    CardPriceManager::AddNewPriceEvent(id, Decimal::Parse("-0.25"), Decimal::Parse("0.40"), today - 12, "Reprint announced", true);
    CardPriceManager::AddNewPriceEvent(id, Decimal::Parse("0.35"), Decimal::Parse("0.75"), today - 4, "Seen on stream", true);
    CardPriceManager::GetCardPrices()[CardPriceManager::GetKey(id)] = Decimal::Parse("0.75");
    player.Tap(ShopPlayer::ScreenOfUi(*card->cardImage->FindChild("Inspect")));
    ASSERT_EQ(Current(), State::CardPreviewState);
    game.StepSeconds(1.5f);
    Shoot("card_inspection.png");
    // Nobody has bought an offer yet: its row says what it is offered at, and no day is marked bought.
    auto* view = engine::GameObject::FindObjectOfType<CardDisplayManager>();
    EXPECT_EQ(view->purchasedAtLabel->text(), "Offered at");
    EXPECT_EQ(view->purchasedAtText->text(), ToTextUtilities::GetMoneyToString(card->listing->price));
    shot = engine::ScreenCapture::CaptureScreenshotAsTexture();
    EXPECT_LT(shot->GetPixel32(1200, 200).r, 40) << "the chart's dark panel";
    // The card in front of its camera: most of its face (art and text box, whatever the card)
    // is lighter than the dark page behind it.
    int light = 0, all = 0;
    for (int x = 200; x < 360; x += 8)
        for (int y = 720 - 420; y < 720 - 200; y += 8, ++all)
            if (shot->GetPixel32(x, y).g > 120) ++light;
    EXPECT_GT(light * 3, all) << "the card in front of its camera";
}

// The whole visit on the real loop: the laptop opened from the room, a long shop list scrolled by
// the wheel, a finger and the controller, an offer inspected with its chart and back, the offer
// put in the cart with a tap and paid for on the checkout page.
TEST_F(LaptopJourney, AnOfferIsFoundInspectedPutInTheCartAndPaidFor) {
    MorningInTheRoom();
    OpenTheLaptop();
    auto* laptop = Laptop();
    EXPECT_EQ(laptop->currentState, LaptopUIManager::MarketplaceUiState::Home);
    for (std::size_t i = 0; i < laptop->ShopsToRenderThisTurn().size(); ++i)
        EXPECT_TRUE(ShopButton(i)->gameObject()->activeInHierarchy()) << "the opening showed button " << i;
    const std::size_t slot = CardShopSlot();
    const auto shop = laptop->ShopsToRenderThisTurn()[slot];
    Restock(*shop, 20);
    player.Tap(ShopPlayer::ScreenOfUi(*ShopButton(slot)->gameObject()));
    ASSERT_EQ(laptop->currentState, LaptopUIManager::MarketplaceUiState::Shop);
    ASSERT_EQ(laptop->currentShop, shop);
    game.StepSeconds(1.0f);
    const auto offers = Get<MarketplaceManager>()->GetListingsForShop(*shop);
    ASSERT_EQ(Tiles().size(), offers.size());
    // Dearest first; a pack counts as 1.
    const auto worth = [](const ListingRef& l) { return l->IsCardAd() ? CardPriceManager::GetCardPrice(l->card) : Decimal(1); };
    for (std::size_t i = 1; i < laptop->currentListings.size(); ++i)
        EXPECT_GE(worth(laptop->currentListings[i - 1]), worth(laptop->currentListings[i])) << i;
    ASSERT_GT(List().scrollMax, 0.0f) << "the list is longer than its window";

    // The wheel, on a desktop.
    player.MoveTo(ListCentre());
    game.Step(2);
    for (int i = 0; i < 6; ++i) {
        game.input().Scroll({0, -1});
        game.Step();
    }
    game.StepSeconds(0.5f);
    const float wheeled = List().currentScrollPosition;
    EXPECT_GT(wheeled, 40.0f) << "the wheel scrolls the list down";
    for (int i = 0; i < 12; ++i) {
        game.input().Scroll({0, 1});
        game.Step();
    }
    game.StepSeconds(1.0f);
    EXPECT_NEAR(List().currentScrollPosition, 0.0f, 1.0f) << "and back up, springing back from the top";

    // A finger dragging the list up shows what lies below, and the touch that scrolled adds nothing.
    player.device = ShopPlayer::Device::Touch;
    player.Drag(ListCentre(), {0, 14}, 12);
    game.StepSeconds(0.5f);
    const float dragged = List().currentScrollPosition;
    EXPECT_GT(dragged, 40.0f);
    EXPECT_TRUE(Get<MarketplaceManager>()->cart.empty()) << "a tap that began a scroll is no selection";

    // The controller walks down the grid, and the list follows its focus.
    List().ResetToDefaultValues();
    game.Step();
    game.input().ConnectController();
    player.ControllerPress(engine::ActionButton::DPadDown);
    game.StepSeconds(0.3f);
    auto* controller = Get<ControllerManager>();
    ASSERT_TRUE(controller->controllerActive);
    for (int row = 0; row < 3; ++row) {
        player.ControllerPress(engine::ActionButton::DPadDown);
        game.StepSeconds(0.3f);
    }
    game.StepSeconds(1.0f);
    const auto* focused = dynamic_cast<MwButtons::ShopCardCollider*>(controller->CurrentlyFocussedSelectable());
    ASSERT_NE(focused, nullptr);
    EXPECT_GE(focused->transform()->GetSiblingIndex(), 12u) << "down the rows";
    EXPECT_GT(List().currentScrollPosition, 100.0f) << "the focused offer is scrolled into view";
    player.device = ShopPlayer::Device::Mouse;
    player.MoveTo(ListCentre() + engine::Vector2(300, 0));
    game.Step(3);
    player.device = ShopPlayer::Device::Touch;
    ASSERT_FALSE(controller->controllerActive) << "the pointer takes over again";
    List().ResetToDefaultValues();
    game.StepSeconds(0.3f);

    // The dearest card inspected: its view and chart, and back to the same shop.
    MwButtons::ShopCardCollider* card = nullptr;
    for (auto* tile : Tiles())
        if (!card && tile->listing->IsCardAd()) card = tile;
    ASSERT_NE(card, nullptr);
    const ListingRef wanted = card->listing;
    player.Tap(ShopPlayer::ScreenOfUi(*card->cardImage->FindChild("Inspect")));
    ASSERT_EQ(Current(), State::CardPreviewState);
    auto* view = engine::GameObject::FindObjectOfType<CardDisplayManager>();
    EXPECT_EQ(view->renderedCard, wanted->card);
    EXPECT_EQ(view->chart->renderedPoints.size(), 29u);
    EXPECT_EQ(view->titleText->text(), wanted->card->card->LocalisedName());
    game.StepSeconds(1.0f);
    player.Tap(ShopPlayer::ScreenOfUi(*engine::GameObject::Find("InspectionScreen")->FindChild("Back")));
    ASSERT_EQ(Current(), State::LaptopState);
    EXPECT_EQ(laptop->currentShop, shop) << "the laptop reopens on the page it was left on";
    EXPECT_TRUE(Get<MarketplaceManager>()->cart.empty());
    game.StepSeconds(0.5f);

    // A tap on the tile puts the offer in the cart; the cart pays for it with shipping and the fee.
    card = nullptr;
    for (auto* tile : Tiles())
        if (tile->listing == wanted) card = tile;
    ASSERT_NE(card, nullptr);
    // Pointing at it with a mouse shows its card in the hover preview.
    player.device = ShopPlayer::Device::Mouse;
    player.MoveTo(ShopPlayer::ScreenOfUi(*laptop->currentShopName->gameObject()));
    game.StepSeconds(0.5f);
    player.MoveTo(ShopPlayer::ScreenOfUi(*card->gameObject()));
    game.StepSeconds(0.5f);
    auto* preview = Get<CursorManager>()->cardHoverClone.Get();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(card->focussed);
    EXPECT_TRUE(preview->focussed);
    EXPECT_TRUE(preview->parentContainer->activeInHierarchy());
    // The preview shows the copy of an offer in focus (the controller's last focus may be one too).
    bool ofAFocusedTile = false;
    for (const auto* tile : Tiles()) ofAFocusedTile |= tile->focussed && tile->listing->card == preview->currentPhysicalCard;
    EXPECT_TRUE(ofAFocusedTile);
    EXPECT_EQ(laptop->cartCost->text(), "@0.00") << "an empty cart costs nothing, not the fee";
    player.Tap(ShopPlayer::ScreenOfUi(*card->gameObject()));
    auto* market = Get<MarketplaceManager>();
    ASSERT_EQ(market->cart, (std::vector<ListingRef>{wanted}));
    EXPECT_TRUE(card->cartButton->inCart);
    EXPECT_EQ(laptop->cartCount->text(), "1");
    const Decimal total = wanted->price + market->GetShippingPerStore() + market->GetProcessingFee();
    EXPECT_EQ(laptop->cartCost->text(), ToTextUtilities::GetMoneyToString(total));

    player.Tap(ShopPlayer::ScreenOfUi(*laptop->cartImageParent.Get()));
    ASSERT_EQ(laptop->currentState, LaptopUIManager::MarketplaceUiState::Checkout);
    game.Step(2);
    ASSERT_EQ(laptop->renderedCheckoutLines.size(), 2u) << "the shop's header and the card's line";
    const auto* line = laptop->renderedCheckoutLines[1]->GetComponent<MwButtons::CardNameUIElement>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->listing, wanted);
    EXPECT_EQ(line->price->text(), ToTextUtilities::GetMoneyToString(wanted->price));
    EXPECT_EQ(laptop->totalCostText->text(), ToTextUtilities::GetMoneyToString(total));
    // Each part of the total on its own line.
    EXPECT_EQ(laptop->itemsCostText->text(), ToTextUtilities::GetMoneyToString(wanted->price));
    EXPECT_EQ(laptop->shippingCostText->text(), ToTextUtilities::GetMoneyToString(market->GetShippingPerStore()));
    EXPECT_EQ(laptop->processingFeeText->text(), ToTextUtilities::GetMoneyToString(market->GetProcessingFee()));

    auto* inventory = Get<InventoryManager>();
    const Decimal before = inventory->balance;
    auto* mail = Get<MailManager>();
    const std::size_t parcels = mail->incomingMail.size();
    player.Tap(ShopPlayer::ScreenOfUi(*engine::GameObject::Find("LaptopScreen")->FindChild("Window/Checkout/Items/Sums/Pay")));
    EXPECT_EQ(inventory->balance, before - total);
    EXPECT_TRUE(market->cart.empty());
    ASSERT_EQ(mail->incomingMail.size(), parcels + 1);
    EXPECT_EQ(mail->incomingMail.back()->contents, (std::vector<ListingRef>{wanted}));
    EXPECT_EQ(mail->incomingMail.back()->turnsToArrive, shop->minTimeToDeliver);
    EXPECT_EQ(wanted->card->purchasedAt, wanted->price);
    EXPECT_EQ(std::count(market->listedAds.begin(), market->listedAds.end(), wanted), 0);
    EXPECT_EQ(laptop->currentState, LaptopUIManager::MarketplaceUiState::Home);
    EXPECT_TRUE(laptop->successfulCheckoutParent->activeSelf());
    game.StepSeconds(2.5f);
    EXPECT_FALSE(laptop->successfulCheckoutParent->activeSelf()) << "the notice closes after 2 s";
    EXPECT_FALSE(laptop->notificationHex->activeSelf()) << "the cart's badge is gone";
}
