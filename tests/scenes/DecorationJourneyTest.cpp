// Decorations in the real shop scene on the real loop: the catalogue the scene ships, a
// decoration bought on the laptop arriving by mail, placed on a wall spot, moved, replaced on a
// floor spot and removed with the mouse, a finger and a controller; a weekly goal's decoration;
// the room the same after a reload; drawn offscreen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ConversationDriver.h"
#include "DrawnShopScene.h"
#include "ShopMailSteps.h"
#include "ShopPlayer.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/MailManager.h"
#include "game/events/ClaimDecorationButton.h"
#include "game/events/GoalManager.h"
#include "game/events/WeeklyGoalCreator.h"
#include "game/flow/GameTurnManager.h"
#include "game/market/LaptopUIManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/market/ShopButtonHandler.h"
#include "game/market/ShopCardCollider.h"
#include "game/room/DecorationModeButton.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/RoomFocusManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/room/DecorationManager.h"
#include "game/room/DecorationSelector.h"
#include "game/room/DecorationSpotCollider.h"
#include "game/room/DecorationSwitchCollider.h"
#include "game/ui/UIStateManager.h"

namespace {

using State = UIStateManager::UIStateType;
using Category = Types::DecorationCategory;
using DecorationRef = std::shared_ptr<Types::Decoration>;
using ListingRef = std::shared_ptr<Types::MarketplaceListing>;

// Who holds which spot, by name ("" for an empty one), and the room-wide kinds.
std::vector<std::string> RoomOf(DecorationManager& d) {
    std::vector<std::string> room;
    for (const auto& spot : d.decorationSpots) {
        const auto in = spot->DecorationInSpot();
        room.push_back(in ? in->name : "");
    }
    for (const auto& kind : {d.currentRug, d.currentFloor, d.currentWall, d.currentCurtain}) room.push_back(kind ? kind->name : "");
    return room;
}

// The real shop on the real loop, undrawn: the first morning in the room with the laptop open
// for business and the room's decorations unlocked (as the first visitor's talk leaves it).
struct DecorationJourney : ShopSceneFixture {
    ShopPlayer player{game};

    DecorationManager* Decorations() { return Get<DecorationManager>(); }
    State Current() { return Get<UIStateManager>()->GetCurrentState(); }
    DecorationRef Named(const std::string& name) {
        for (const auto& d : Decorations()->decorations)
            if (d->name == name) return d;
        ADD_FAILURE() << "no decoration " << name;
        return nullptr;
    }
    DecorationSpotCollider* Spot(std::size_t i) { return Decorations()->decorationSpots.at(i).Get(); }
    // A spot tapped where it glows.
    void TapSpot(std::size_t i) {
        player.Tap(player.ScreenOf(*Spot(i)->highlightMesh.Get()));
        game.StepSeconds(0.3f);
    }
    // The selector's tile of a decoration, tapped.
    void TapTile(const DecorationRef& decoration) {
        MwButtons::DecorationSelector* tile = nullptr;
        for (auto* t : Decorations()->decorationSelectorScrollingSection->GetComponentsInChildren<MwButtons::DecorationSelector>())
            if (t->decoration == decoration) tile = t;
        ASSERT_NE(tile, nullptr) << decoration->name << " has no tile";
        player.Tap(ShopPlayer::ScreenOfUi(*tile->gameObject()));
        game.StepSeconds(0.3f);
    }
    void MorningInTheRoom() {
        LoadShop(0, false);
        Get<UIStateManager>()->SwitchState(State::RoomState);
        player.StepUntil([&] {
            castscene::HearTheBirdIfReady(game);
            return !Get<GameTurnManager>()->pauseTimeForTutorial && !Get<MarketplaceManager>()->listedAds.empty();
        }, 10.0f);
        Decorations()->SetDecorationsUnlocked(true);
        Get<LaptopUIManager>()->ChooseShopsToRenderForTurn();
        Get<RoomFocusManager>()->ToggleFocussableObject(true, RoomFocusManager::FocussableObjectType::Laptop);
    }
    // The decoration shop's offer of a decoration, bought with the mouse on the laptop.
    void BuyOnTheLaptop(const ListingRef& offer) {
        auto* laptop = Get<LaptopUIManager>();
        player.Tap(player.ScreenOf(*engine::GameObject::Find("LaptopCollider")));
        player.StepUntil([&] { return Current() == State::LaptopState; }, 2.0f);
        ASSERT_EQ(Current(), State::LaptopState);
        game.StepSeconds(1.5f);
        const auto& shops = laptop->ShopsToRenderThisTurn();
        std::size_t slot = shops.size();
        for (std::size_t i = 0; i < shops.size(); ++i)
            if (shops[i]->decorationShop) slot = i;
        ASSERT_LT(slot, shops.size()) << "the decoration shop is open once decorating is";
        player.Tap(ShopPlayer::ScreenOfUi(
            *laptop->shopButtonSpawnPoints.at(slot)->GetChild(0)->GetComponent<MwButtons::ShopButtonHandler>()->gameObject()));
        game.StepSeconds(1.0f);
        ASSERT_TRUE(laptop->currentShop && laptop->currentShop->decorationShop);
        MwButtons::ShopCardCollider* tile = nullptr;
        for (const auto& t : laptop->renderedTiles)
            if (t && t->GetComponent<MwButtons::ShopCardCollider>()->listing == offer) tile = t->GetComponent<MwButtons::ShopCardCollider>();
        ASSERT_NE(tile, nullptr) << "the offer has its tile";
        player.Tap(ShopPlayer::ScreenOfUi(*tile->gameObject()));
        ASSERT_EQ(Get<MarketplaceManager>()->cart, (std::vector<ListingRef>{offer}));
        player.Tap(ShopPlayer::ScreenOfUi(*laptop->cartImageParent.Get()));
        game.Step(2);
        player.Tap(ShopPlayer::ScreenOfUi(*engine::GameObject::Find("LaptopScreen")->FindChild("Window/Checkout/Items/Sums/Pay")));
        EXPECT_TRUE(Get<MarketplaceManager>()->cart.empty());
        game.StepSeconds(2.5f);
        Get<UIStateManager>()->SwitchState(State::RoomState);
        game.StepSeconds(0.5f);
    }
};

struct DecorationScene : DrawnShopScene<ShopSceneFixture> {
    ShopPlayer player{game};

    DecorationManager* Decorations() { return Get<DecorationManager>(); }
    DecorationRef Named(const std::string& name) {
        for (const auto& d : Decorations()->decorations)
            if (d->name == name) return d;
        for (const auto& d : Decorations()->islandDecorations)
            if (d->name == name) return d;
        ADD_FAILURE() << "no decoration " << name;
        return nullptr;
    }
    DecorationSpotCollider* Spot(std::size_t i) { return Decorations()->decorationSpots.at(i).Get(); }
    State Current() { return Get<UIStateManager>()->GetCurrentState(); }
};

TEST_F(DecorationScene, ADecoratedRoom) {
    auto* d = Decorations();
    Shoot("room_default.png");
    d->UnlockAllDecorations();
    d->SetRug(Named("Round Sky Rug"));
    d->SetFloor(Named("Cherry Parquet"));
    d->SetWall(Named("Mint Stripes"));
    d->SetCurtain(Named("Crimson Drapes"));
    const std::vector<std::string> placed = {"Mountain Print", "Night Market Poster", "Antique Map", "Felt Pennant", "Lava Lamp",
                                             "Snow Globe",     "Tiny Bonsai",         "Tall Fern",   "Standing Lamp"};
    for (std::size_t i = 0; i < placed.size() && i < d->decorationSpots.size(); ++i) d->AddDecorationToSpot(Spot(i), Named(placed[i]));
    game.StepSeconds(0.5f);
    Shoot("decorated_room.png");
    Get<UIStateManager>()->SwitchState(State::EditDecorationsState);
    game.StepSeconds(0.3f);
    d->TryOpenDecorationSelector(Spot(4));
    Spot(4)->SetSelected(true);
    game.StepSeconds(0.5f);
    Shoot("decoration_selector.png");
}

// A poster bought on the laptop comes by mail, goes on one wall spot and moves to another (the
// mouse); a finger replaces the cactus on the counter with a weekly goal's reward; the controller
// takes it away again; the room after a reload is the room that was saved.
TEST_F(DecorationJourney, ABoughtPosterIsMailedPlacedAndMovedARewardReplacesTheCactusAndTheRoomSurvivesAReload) {
    MorningInTheRoom();
    if (HasFatalFailure()) return;
    auto* d = Decorations();
    ASSERT_FALSE(d->marketplaceDecorations.empty()) << "the morning stocked the decoration shop";
    // Today's first offer is a poster (the shop's pick is random).
    const ListingRef offer = d->marketplaceDecorations.front();
    const DecorationRef poster = Named("Mountain Print");
    *offer->decoration = SaveUtility::SavedDecoration(*poster);
    BuyOnTheLaptop(offer);
    if (HasFatalFailure()) return;
    auto* mail = Get<MailManager>();
    ASSERT_EQ(mail->incomingMail.size(), 1u);
    EXPECT_FALSE(poster->GetOwned()) << "not before it arrives";

    // The parcel arrives, is opened and its poster taken.
    mail->NextTurn();
    ASSERT_EQ(mail->recievedMail.size(), 1u);
    LetterCollision* parcel = shopmail::ShowTheMailbox();
    ASSERT_NE(parcel, nullptr);
    // A decoration comes in a box: held until it is picked, then opened with a press.
    ASSERT_TRUE(parcel->isBox);
    game.StepSeconds(1.3f);
    player.Press(player.ScreenOf(*parcel->gameObject()));
    player.StepUntil([&] { return parcel->letterAnimationState == shopmail::Phase::OpeningParticles; }, 5.0f);
    player.Release();
    game.Step(2);
    player.Tap(player.ScreenOf(*parcel->gameObject()));
    player.StepUntil([&] { return !mail->renderedDecorations.empty(); }, 5.0f);
    ASSERT_EQ(mail->renderedDecorations.size(), 1u);
    engine::GameObject* element = mail->renderedDecorations[0].Get();
    player.StepUntil([&] { return element->GetComponent<MailItem>()->cardInPlace; }, 3.0f);
    player.Tap(player.ScreenOf(*element));
    player.StepUntil([&] { return Current() == State::RoomState; }, 5.0f);
    ASSERT_TRUE(poster->GetOwned());

    // The mouse: the room's button into editing, the poster on wall spot 0, then moved to 2.
    game.StepSeconds(0.5f);
    ASSERT_TRUE(d->decorationModeButton->activeInHierarchy()) << "the button popped on the way back";
    player.Tap(ShopPlayer::ScreenOfUi(*d->decorationModeButton.Get()));
    ASSERT_EQ(Current(), State::EditDecorationsState);
    game.StepSeconds(0.5f);
    TapSpot(0);
    ASSERT_TRUE(d->selectorOpen);
    TapTile(poster);
    EXPECT_EQ(Spot(0)->DecorationInSpot(), poster);
    EXPECT_EQ(poster->CurrentSpotIndex(), 0);
    d->CloseDecorationSelector();
    TapSpot(2);
    TapTile(poster);
    EXPECT_EQ(Spot(2)->DecorationInSpot(), poster);
    EXPECT_EQ(Spot(0)->DecorationInSpot(), nullptr) << "moved, not copied";
    EXPECT_EQ(Spot(0)->decorParent->transform()->childCount(), 0u);
    d->CloseDecorationSelector();
    player.Tap(ShopPlayer::ScreenOfUi(*d->decorationModeButton.Get()));
    ASSERT_EQ(Current(), State::RoomState);

    // A weekly goal's reward: a decoration, claimed on its screen.
    auto* goals = Get<GoalManager>();
    const auto rewards = Get<WeeklyGoalCreator>()->CreateSeasonGoals();
    ASSERT_FALSE(rewards.empty());
    ASSERT_NE(rewards[0]->decorationReward, nullptr) << "decorations are left to give";
    const DecorationRef reward = Named(rewards[0]->decorationReward->name);
    goals->SetDecorationUIForCollection(reward);
    Get<UIStateManager>()->SwitchState(State::SelectDecorationState);
    game.Step(8);
    player.Tap(ShopPlayer::ScreenOfUi(*goals->claimDecorationButton->gameObject()));
    EXPECT_TRUE(reward->GetOwned());
    Get<UIStateManager>()->SwitchState(State::RoomState);
    game.StepSeconds(0.5f);

    // A finger: into editing, the reward (or a lamp for a room-wide reward) on the counter's
    // spot instead of the cactus.
    DecorationRef small = reward->category == Category::SmallDecoration ? reward : Named("Lava Lamp");
    if (small != reward) d->ClaimDecoration(small, true);
    const DecorationRef cactus = Named("Potted Cactus");
    ASSERT_EQ(Spot(4)->DecorationInSpot(), cactus) << "the cactus starts on the counter";
    player.device = ShopPlayer::Device::Touch;
    player.Tap(ShopPlayer::ScreenOfUi(*d->decorationModeButton.Get()));
    ASSERT_EQ(Current(), State::EditDecorationsState);
    game.StepSeconds(0.5f);
    TapSpot(4);
    ASSERT_TRUE(d->selectorOpen);
    TapTile(small);
    EXPECT_EQ(Spot(4)->DecorationInSpot(), small);
    EXPECT_FALSE(cactus->GetInRoom());
    EXPECT_TRUE(cactus->GetOwned());

    // The controller: its alternate select takes the lamp off the counter; back closes the
    // panel, then leaves editing.
    player.TakeUpTheController();
    player.ControllerPress(engine::ActionButton::AltSelect);
    EXPECT_EQ(Spot(4)->DecorationInSpot(), nullptr);
    EXPECT_FALSE(small->GetInRoom());
    player.ControllerPress(engine::ActionButton::BackButton);
    EXPECT_FALSE(d->selectorOpen);
    EXPECT_EQ(Current(), State::EditDecorationsState);
    player.ControllerPress(engine::ActionButton::BackButton);
    EXPECT_EQ(Current(), State::RoomState);

    // The room as saved, after a reload.
    const auto room = RoomOf(*d);
    ASSERT_TRUE(Get<GameTurnManager>()->SaveGameState());
    LoadShop(0, true);
    EXPECT_EQ(RoomOf(*Decorations()), room);
    EXPECT_TRUE(Named("Mountain Print")->GetOwned());
    EXPECT_EQ(Spot(4)->decorParent->transform()->childCount(), 0u) << "the cactus stays off the counter";
}

}  // namespace
