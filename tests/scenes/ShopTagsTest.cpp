#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ConversationDriver.h"
#include "ShopPlayer.h"
#include "ShopSceneFixture.h"
#include "engine/input/ControllerActions.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/ui/Image.h"
#include "game/cards/InventoryManager.h"
#include "game/core/MathUtilities.h"
#include "game/core/SaveUtility.h"
#include "game/flow/DayEventManager.h"
#include "game/room/NPCUtility.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/shop/CreateCardForSale.h"
#include "game/shop/CustomerManager.h"
#include "game/shop/ReputationManager.h"
#include "game/shop/SelectTagUi.h"
#include "game/shop/TagManager.h"
#include "game/shop/TagUIElement.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/UIStateManager.h"
#include "support/OffscreenWindow.h"
#include "support/TestOutput.h"

namespace {

using TS = GameTurnManager::TurnState;
using TagRef = std::shared_ptr<Types::Tag>;
using engine::Decimal;

// The real shop on day 1 with the tags unlocked (as the tutorial's end unlocks them) and the
// player's cards on the stands.
struct TagsJourney : ShopSceneFixture {
    ShopPlayer player{game};
    TagManager* tags = nullptr;
    CardsForSaleManager* stands = nullptr;

    void Open() {
        LoadShop(0, false);
        tags = Get<TagManager>();
        stands = Get<CardsForSaleManager>();
        Get<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState);
        // The bird's first conversation releases the first day's clock.
        player.StepUntil([&] { return castscene::HearTheBirdIfReady(game); }, 5.0f);
        ASSERT_FALSE(Get<GameTurnManager>()->pauseTimeForTutorial);
        tags->UnlockTagsForFirstTime();
        auto* inventory = Get<InventoryManager>();
        auto cards = inventory->GetPlayerCardsInCollectionTab();
        for (std::size_t i = 0; i < stands->listings.size() && i < cards.size(); ++i)
            stands->AddCardToDisplay(cards[i], static_cast<std::int32_t>(i));
        game.Step();
    }
    TagRef Kind(const std::string& name) const {
        for (const auto& t : tags->tags)
            if (t->name == name) return t;
        ADD_FAILURE() << "no tag kind " << name;
        return nullptr;
    }
    int Held(const TagRef& kind) const {
        int n = 0;
        for (const auto& t : tags->ownedTags) n += t->Id() == kind->Id();
        return n;
    }
    CreateCardForSale& Stand(std::size_t i) const { return *stands->cardDisplayComponents.at(i).Get(); }
    const std::shared_ptr<Types::CardStoreListing>& Listing(std::size_t i) const {
        return stands->listings.at(i).second;
    }
    MwButtons::TagUIElement& Tile(const TagRef& kind) const {
        return *tags->tagSpots.at(static_cast<std::size_t>(kind->Id()))
                    ->GetComponentInChildren<MwButtons::TagUIElement>(true);
    }
    static Decimal Tagged(const std::shared_ptr<Types::CardStoreListing>& listing, const TagRef& kind) {
        return MathUtilities::RoundToFiveCents(CardPriceManager::GetCardPrice(listing->card) *
                                               Decimal::FromFloat(kind->priceModifier));
    }
    // The tag dragged out of the open menu with the mouse and let go over the stand's card. A
    // finger's reach covers several tiles, so the hand holds no other kind of tag meanwhile.
    // `halfway` runs once on the way.
    void DragOntoStand(const TagRef& kind, std::size_t stand, const std::function<void()>& halfway = {}) {
        for (const auto& t : tags->ownedTags) ASSERT_EQ(t->Id(), kind->Id()) << "another kind in hand: " << t->name;
        const engine::Vector2 from = ShopPlayer::ScreenOfUi(*Tile(kind).gameObject());
        // The pointer stays over the menu it opened: a mouse leaving it closes it.
        player.MoveTo(from);
        game.Step();
        tags->ToggleTagMenu(true, true, false);  // as the menu's hover anchor opens it
        game.StepSeconds(0.3f);
        player.Press(from);
        game.Step(3);
        const engine::Vector2 to = player.ScreenOf(*Stand(stand).card3D.Get());
        // On the way the pointer carries the tag's picture.
        bool pictureCarried = false;
        for (int i = 1; i <= 20; ++i) {
            player.MoveTo(from + (to - from) * (static_cast<float>(i) / 20.0f));
            game.Step();
            const engine::GameObject* image = Get<CursorManager>()->dragTag.Get();
            pictureCarried = pictureCarried || (image && image->activeInHierarchy() &&
                                                image->GetComponent<MwButtons::TagUIElement>()->sprite->sprite ==
                                                    tags->GetSpriteForTag(*kind));
            if (i == 12 && halfway) halfway();
        }
        EXPECT_TRUE(pictureCarried) << "the dragged tag is shown at the pointer";
        game.Step(3);
        player.Release();
        game.Step(3);
    }
};

}  // namespace

// The mouse drags a tag out of the menu onto a card; the controller opens the menu with the left
// shoulder, picks a tile and a stand. Each tag prices its card and leaves the hand.
TEST_F(TagsJourney, TheMouseAndTheControllerPutTagsFromTheMenuOntoCards) {
    Open();
    ASSERT_GE(stands->GetListings().size(), 2u);
    const TagRef discount = Kind("Small Discount"), markup = Kind("Markup");
    EXPECT_EQ(Held(discount), 1) << "a starting tag";
    EXPECT_EQ(Held(markup), 1);

    tags->ModifyOwnedTags(markup, false);
    DragOntoStand(discount, 1);
    tags->ModifyOwnedTags(markup, true);
    ASSERT_NE(Listing(1)->GetTag(), nullptr);
    EXPECT_EQ(Listing(1)->GetTag(), discount);
    EXPECT_EQ(Listing(1)->price, Tagged(Listing(1), discount));
    EXPECT_EQ(Held(discount), 0);
    EXPECT_FALSE(tags->TagsOpen()) << "the menu closed when the drag began";
    EXPECT_EQ(Stand(1).tagMesh->sprite, tags->GetSpriteForTag(*discount));

    // The controller: the left shoulder opens the menu on the first tile in hand, Select takes
    // the tag, and Select again puts it on the first card.
    game.input().ConnectController();
    game.input().SetAxis(engine::ActionAxis::LeftStickHorizontal, 0.5f);
    game.Step(2);
    game.input().SetAxis(engine::ActionAxis::LeftStickHorizontal, 0.0f);
    game.Step(2);
    ASSERT_TRUE(Get<ControllerManager>()->controllerActive);
    game.input().SetButton(engine::ActionButton::LeftShoulderButton, true);
    game.Step(2);
    ASSERT_TRUE(tags->TagsOpen());
    game.StepSeconds(0.3f);
    EXPECT_EQ(Get<ControllerManager>()->CurrentlyFocussedSelectable(), &Tile(markup));
    player.ControllerPress(engine::ActionButton::SelectButton);
    EXPECT_TRUE(Get<CursorManager>()->draggingTag);
    game.input().SetButton(engine::ActionButton::LeftShoulderButton, false);
    game.StepSeconds(0.6f);
    EXPECT_EQ(Get<ControllerManager>()->CurrentlyFocussedSelectable(), &Stand(0)) << "the first card";
    player.ControllerPress(engine::ActionButton::SelectButton);
    EXPECT_EQ(Listing(0)->GetTag(), markup);
    EXPECT_EQ(Listing(0)->price, Tagged(Listing(0), markup));
    EXPECT_EQ(Held(markup), 0);
    EXPECT_FALSE(Get<CursorManager>()->draggingTag);
}

// A finger on the strip at the screen's bottom edge opens the menu; lifted, its pointer waits in
// the corner over the open menu; a touch on the room outside the menu shuts it.
TEST_F(TagsJourney, AFingerOnTheStripOpensTheMenu) {
    Open();
    ASSERT_FALSE(tags->TagsOpen());
    player.device = ShopPlayer::Device::Touch;
    player.Tap(ShopPlayer::CentreOfUi(*tags->cardOpenCollider));
    ASSERT_TRUE(tags->TagsOpen()) << "the strip opens the menu under the finger";
    game.StepSeconds(0.5f);
    EXPECT_TRUE(tags->TagsOpen());
    player.Tap({900, 600});
    game.StepSeconds(0.5f);
    EXPECT_FALSE(tags->TagsOpen()) << "a touch outside the menu";
}

namespace {

// Buyers sent in one at a time to the tagged stands of the open shop, and served at the counter.
struct TagSalesJourney : TagsJourney {
    CustomerManager* customers = nullptr;
    InventoryManager* inventory = nullptr;
    ReputationManager* reputation = nullptr;

    // The day's own buyers are taken off the schedule: each buyer here is sent in by the test.
    void DropTheDaysArrivals() {
        std::erase_if(Get<DayEventManager>()->dayEventSchedule,
                      [](const auto& e) { return e.type == DayEventManager::DayEventType::CustomerEntering; });
    }
    CustomerManager::CustomerRef SendInABuyer() {
        std::shared_ptr<Types::Waypoint> door;
        for (const auto& w : customers->storeWaypoints)
            if (w->category == Types::WaypointCategory::EntryExit) door = w;
        return customers->SetUpNpcInStore(Get<NPCUtility>()->GetGeneratedNpc(), Types::CustomerBehaviour::BuyCard, door,
                                          nullptr, nullptr, false);
    }
    // The stand whose viewing spot the buyer walks to.
    std::size_t ChosenStand(const CustomerManager::CustomerRef& buyer) {
        player.StepUntil(
            [&] { return buyer->GetGoal() && buyer->GetGoal()->goalType == Types::WaypointGoalType::BuyingCard; },
            10.0f);
        const engine::GameObject* stand = buyer->GetGoal() ? buyer->GetGoal()->GoalPosition()->cardDisplay : nullptr;
        for (std::size_t i = 0; i < stands->cardDisplayComponents.size(); ++i)
            if (Stand(i).gameObject() == stand) return i;
        return stands->cardDisplayComponents.size();
    }
    // Buyers come in one at a time until one takes the stand's card, and it is served at the
    // counter with a tap on its figure. Answers the price paid.
    Decimal SellTheCardOn(std::size_t stand) {
        if (!Listing(stand)) {
            ADD_FAILURE() << "no card on stand " << stand;
            return Decimal(0);
        }
        const Decimal price = Listing(stand)->price;
        for (int tries = 0; tries < 8 && Listing(stand); ++tries) {
            const auto buyer = SendInABuyer();
            EXPECT_EQ(ChosenStand(buyer), stand) << "the only card out";
            player.StepUntil(
                [&] {
                    return buyer->carryingCard || !buyer->GetGoal() ||
                           buyer->GetGoal()->goalType == Types::WaypointGoalType::LeavingStore;
                },
                20.0f);
            if (!buyer->carryingCard) continue;  // decided against it
            player.StepUntil([&] { return buyer->Routine() == Types::CustomerRoutine::WaitingToBeServed; }, 20.0f);
            const Decimal before = inventory->balance;
            player.Tap(player.ScreenOf(*buyer->Model()) + engine::Vector2(0, 40));
            EXPECT_EQ(inventory->balance - before, price) << "the tagged price is paid";
            player.StepUntil([&] { return customers->customersInStore.empty(); }, 20.0f);
            return price;
        }
        ADD_FAILURE() << "nobody bought the card on stand " << stand;
        return Decimal(0);
    }
    // What a sale of the price changes the reputation by, by the tag's factor.
    static int ReputationOfASale(const Decimal& price, int factor) {
        int r = static_cast<int>(Decimal::Truncate(price * Decimal(factor) / Decimal(2)).ToFloat());
        if (r == 0 && factor != 0) r = factor > 0 ? 1 : -1;
        return std::clamp(r, -15, 15);
    }
};

}  // namespace

// Each tag works on the sale of its card: a buyer goes to the Eye-Catcher before any other card
// and to the Crowd Puller before an untagged one; the Crowd Puller put out in the morning brings
// a buyer at the opening; the Sure Sale sells at twenty times the market price; the discount
// and the markup move the reputation by the sale's price and their factors.
TEST_F(TagSalesJourney, EachTagWorksOnTheSaleOfItsCard) {
    Open();
    tags->ownedTags.clear();  // the starting tags aside: each tag here is given just before it is put out
    // In the morning: the Crowd Puller on the last card, the Eye-Catcher on the one before it.
    auto* days = Get<DayEventManager>();
    const auto arrivalsAtOpening = [days] {
        return std::count_if(days->dayEventSchedule.begin(), days->dayEventSchedule.end(), [](const auto& e) {
            return e.type == DayEventManager::DayEventType::CustomerEntering &&
                   std::abs(e.timeOccurring - 9.2f) < 1e-4f;
        });
    };
    const auto before = arrivalsAtOpening();
    tags->ModifyOwnedTags(Kind("Crowd Puller"), true);
    DragOntoStand(Kind("Crowd Puller"), 3);
    EXPECT_EQ(arrivalsAtOpening(), before + 1) << "one more buyer at the opening";
    tags->ModifyOwnedTags(Kind("Eye-Catcher"), true);
    DragOntoStand(Kind("Eye-Catcher"), 2);
    for (std::size_t i : {2u, 3u}) EXPECT_EQ(Listing(i)->price, Tagged(Listing(i), Listing(i)->GetTag()));
    const auto spare = {Listing(0)->card, Listing(1)->card};
    for (const auto& card : spare) stands->RemoveCardFromSale(card, true);

    customers = Get<CustomerManager>();
    inventory = Get<InventoryManager>();
    reputation = Get<ReputationManager>();
    player.StepUntil([&] { return Get<GameTurnManager>()->turnState == TS::OpenShop; }, 30.0f);
    DropTheDaysArrivals();

    // The first buyer passes the Crowd Puller for the Eye-Catcher, the next takes the Crowd Puller.
    const auto first = SendInABuyer();
    EXPECT_EQ(ChosenStand(first), 2u);
    player.StepUntil([&] { return customers->customersInStore.empty() || first->carryingCard; }, 20.0f);
    ASSERT_TRUE(first->carryingCard) << "the scene's first card always sells";
    player.StepUntil([&] { return first->Routine() == Types::CustomerRoutine::WaitingToBeServed; }, 20.0f);
    const int reputationBefore = reputation->reputation;
    player.Tap(player.ScreenOf(*first->Model()) + engine::Vector2(0, 40));
    player.StepUntil([&] { return customers->customersInStore.empty(); }, 20.0f);
    EXPECT_EQ(reputation->reputation, reputationBefore) << "a tag of no reputation";
    SellTheCardOn(3);

    // The Sure Sale at twenty times its tagged price still sells.
    stands->AddCardToDisplay(*spare.begin(), 0);
    tags->ModifyOwnedTags(Kind("Sure Sale"), true);
    DragOntoStand(Kind("Sure Sale"), 0);
    Listing(0)->price = Listing(0)->price * Decimal(20);
    const auto dear = SendInABuyer();
    EXPECT_EQ(ChosenStand(dear), 0u);
    player.StepUntil([&] { return dear->carryingCard || customers->customersInStore.empty(); }, 20.0f);
    EXPECT_TRUE(dear->carryingCard) << "always bought";
    player.StepUntil([&] { return dear->Routine() == Types::CustomerRoutine::WaitingToBeServed; }, 20.0f);
    player.Tap(player.ScreenOf(*dear->Model()) + engine::Vector2(0, 40));
    player.StepUntil([&] { return customers->customersInStore.empty(); }, 20.0f);

    // The discount raises the reputation and the markup lowers it, 0.7 s after each sale.
    for (const char* kind : {"Big Discount", "Steep Markup"}) {
        SCOPED_TRACE(kind);
        inventory->AddCardToInventory(
            CardLibraryManager::GeneratePhysicalCard(CardLibraryManager::GetReleasedCards().at(3),
                                                     Types::CardCondition::Mint, Decimal(1), false, false, 1),
            false, true);
        stands->AddCardToDisplay(inventory->GetPlayerCardsInCollectionTab().back(), 1);
        tags->ModifyOwnedTags(Kind(kind), true);
        DragOntoStand(Kind(kind), 1);
        EXPECT_EQ(Listing(1)->price, Tagged(Listing(1), Kind(kind)));
        const int was = reputation->reputation;
        const Decimal price = SellTheCardOn(1);
        game.StepSeconds(0.8f);
        EXPECT_EQ(reputation->reputation - was, ReputationOfASale(price, Kind(kind)->reputationAmount));
    }
}

// The night's save keeps the tags in hand and the tagged cards; a continued game holds the
// shop's own kinds again, the tagged card at its tagged price.
TEST_F(TagsJourney, TheNightsSaveKeepsTheTagsInHandAndOnTheStands) {
    Open();
    Stand(0).AddTagToStand(Kind("Big Discount"));
    tags->ModifyOwnedTags(Kind("Sure Sale"), true);
    std::vector<std::string> held;
    for (const auto& t : tags->ownedTags) held.push_back(t->name);
    Get<GameTurnManager>()->StartNewTurn(true);

    LoadShop(0, true);
    tags = Get<TagManager>();
    stands = Get<CardsForSaleManager>();
    std::vector<std::string> restored;
    for (const auto& t : tags->ownedTags) {
        restored.push_back(t->name);
        EXPECT_EQ(t, tags->tags.at(static_cast<std::size_t>(t->Id()))) << "the shop's own kind";
    }
    EXPECT_EQ(restored, held);
    ASSERT_TRUE(Listing(0));
    EXPECT_EQ(Listing(0)->GetTag(), Kind("Big Discount"));
    EXPECT_EQ(Listing(0)->price, Tagged(Listing(0), Kind("Big Discount")));
}

// The stands with tagged cards and the open menu, drawn offscreen as the player sees them.
TEST_F(TagsJourney, TheStandsWithTaggedCardsAndTheOpenMenuAreDrawn) {
    auto window = testsupport::OffscreenWindow();
    game.SetRenderSystem(window.get());
    Open();
    game.StepSeconds(2.5f);  // the scene opens from black
    const std::vector<std::string> onStands = {"Big Discount", "Eye-Catcher", "Steep Markup", "Crowd Puller"};
    for (std::size_t i = 0; i < onStands.size() && Listing(i); ++i) Stand(i).AddTagToStand(Kind(onStands[i]));
    for (const char* kind : {"Sure Sale", "Fair Price", "Sure Sale", "Small Discount"})
        tags->ModifyOwnedTags(Kind(kind), true);
    game.StepSeconds(1.0f);
    std::string error;
    ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(testsupport::TestOutputPath("shop_tagged_stands.png"), &error))
        << error;
    tags->ToggleTagMenu(true, true, false);
    game.StepSeconds(0.5f);
    ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(testsupport::TestOutputPath("shop_tag_menu.png"), &error))
        << error;
    // A Fair Price on its way from the menu to the first stand, at the pointer; it takes the
    // Big Discount's place.
    tags->ToggleTagMenu(false, true, false);
    game.StepSeconds(0.2f);
    tags->ownedTags.clear();
    tags->ModifyOwnedTags(Kind("Fair Price"), true);
    DragOntoStand(Kind("Fair Price"), 0, [&] {
        ASSERT_TRUE(
            engine::ScreenCapture::CaptureScreenshot(testsupport::TestOutputPath("shop_tag_dragged.png"), &error))
            << error;
    });
    EXPECT_EQ(Listing(0)->GetTag(), Kind("Fair Price"));

    // The tag selection screen with its three packs, one picked.
    tags->ToggleTagMenu(false, true, false);
    auto* selection = Get<SelectTagUi>();
    selection->PopulateTagsForSelection();
    Get<UIStateManager>()->SwitchState(UIStateManager::UIStateType::SelectTagsState);
    selection->SelectTagElement(1);
    game.StepSeconds(0.5f);
    ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(testsupport::TestOutputPath("tag_selection.png"), &error))
        << error;
    game.SetRenderSystem(nullptr);
    window.reset();
}
