// The trip to the island from the real shop scene on the real loop: the airline's ticket found on
// the laptop on its day, put in the cart and paid for with taps, and the evening that follows
// flying the player to the island, where a new run starts with the legendary card given.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShopPlayer.h"
#include "ShopSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/cards/InventoryManager.h"
#include "game/core/SaveUtility.h"
#include "game/flow/DayEventManager.h"
#include "game/flow/TurnSummaryManager.h"
#include "game/islandtrip/CgiAirlineManager.h"
#include "game/market/LaptopUIManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/market/ShopButtonHandler.h"
#include "game/market/ShopCardCollider.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/UIStateManager.h"
#include "island/IslandDialogueManager.h"
#include "island/IslandManager.h"
#include "island/IslandMapManager.h"

namespace {

using State = UIStateManager::UIStateType;

struct IslandTrip : ShopSceneFixture {
    ShopPlayer player{game};

    GameTurnManager* Turns() { return Get<GameTurnManager>(); }
    LaptopUIManager* Laptop() { return Get<LaptopUIManager>(); }
    State Current() { return Get<UIStateManager>()->GetCurrentState(); }
    static std::string ActiveScene() {
        auto* scene = engine::SceneManager::GetActiveScene();
        return scene ? scene->name() : std::string();
    }
    // Days pass until the airline's shop is open.
    void SkipToTheAirlinesDay() {
        auto* airline = Get<CgiAirlineManager>();
        while (!airline->AirlineShopOpeningOnTurn(Turns()->currentTurn)) {
            Turns()->StartNewTurn(false);
            Get<DayEventManager>()->CreateEventsForDay(Turns()->currentTurn);
        }
    }
    std::vector<MwButtons::ShopCardCollider*> Tiles() {
        std::vector<MwButtons::ShopCardCollider*> tiles;
        for (const auto& t : Laptop()->renderedTiles)
            if (t) tiles.push_back(t->GetComponent<MwButtons::ShopCardCollider>());
        return tiles;
    }
};

}  // namespace

TEST_F(IslandTrip, ATicketBoughtOnTheLaptopFliesThePlayerToANewRunOnTheIsland) {
    LoadShop(0, false);
    Get<UIStateManager>()->SwitchState(State::RoomState);
    Turns()->TogglePauseTimeForTutorial(false);
    Get<InventoryManager>()->SetBalance(engine::Decimal(100000));
    SkipToTheAirlinesDay();
    ASSERT_GE(Turns()->currentTurn, CgiAirlineManager::minTurnForTickets);

    // The laptop, the airline's shop and its one offer.
    Get<RoomFocusManager>()->ToggleFocussableObject(true, RoomFocusManager::FocussableObjectType::Laptop);
    player.Tap(player.ScreenOf(*engine::GameObject::Find("LaptopCollider")));
    player.StepUntil([&] { return Current() == State::LaptopState; }, 2.0f);
    ASSERT_EQ(Current(), State::LaptopState);
    game.StepSeconds(1.5f);
    const auto& shops = Laptop()->ShopsToRenderThisTurn();
    std::size_t airlineSlot = shops.size();
    for (std::size_t i = 0; i < shops.size(); ++i)
        if (shops[i]->airlineShop) airlineSlot = i;
    ASSERT_LT(airlineSlot, shops.size()) << "the airline's shop is open today";
    auto* button = Laptop()->shopButtonSpawnPoints.at(airlineSlot)->GetChild(0)->GetComponent<MwButtons::ShopButtonHandler>();
    player.Tap(ShopPlayer::ScreenOfUi(*button->gameObject()));
    game.StepSeconds(1.0f);
    MwButtons::ShopCardCollider* ticket = nullptr;
    for (auto* tile : Tiles())
        if (tile->listing && tile->listing->airlineTicket) ticket = tile;
    ASSERT_NE(ticket, nullptr);
    player.Tap(ShopPlayer::ScreenOfUi(*ticket->gameObject()));
    game.StepSeconds(0.5f);
    auto* market = Get<MarketplaceManager>();
    ASSERT_EQ(market->cart.size(), 1u);
    player.Tap(ShopPlayer::ScreenOfUi(*Laptop()->cartImageParent.Get()));
    game.StepSeconds(0.5f);
    player.Tap(ShopPlayer::ScreenOfUi(*engine::GameObject::Find("LaptopScreen")->FindChild("Window/Checkout/Items/Sums/Pay")));
    game.StepSeconds(0.5f);
    EXPECT_TRUE(market->cart.empty());
    ASSERT_TRUE(Get<CgiAirlineManager>()->hasAirlineTicket);
    const std::int32_t dayOfTheFlight = Turns()->currentTurn;

    // The evening: the summary's pages, then the flight.
    Get<UIStateManager>()->SwitchState(State::ShopExteriorState);
    player.StepUntil([&] {
        if (ActiveScene() != "zedoRoda") return true;
        auto* summary = Get<TurnSummaryManager>();
        if (summary && summary->nextButton->activeSelf())
            summary->nextButton->GetComponent<MwButtons::GenericUIButton>()->Select();
        return false;
    }, 90.0f);
    player.StepUntil([&] { return ActiveScene() == "cardGameIsland"; }, 10.0f);
    ASSERT_EQ(ActiveScene(), "cardGameIsland");
    game.Step(2);
    ManagerUtility::GetManager<CardGameIsland::IslandDialogueManager>()->skipDialogues = true;

    // A new run, the first visit's legendary given, and the slot a day on with the run in it.
    auto* island = ManagerUtility::GetManager<IslandManager>();
    auto* map = ManagerUtility::GetManager<CardGameIsland::IslandMapManager>();
    const auto waiting = [&] {
        return island->State() == IslandManager::CardGameIslandState::Map &&
               map->CurrentState() == CardGameIsland::IslandMapManager::MapState::WaitingForNodeSelection;
    };
    player.StepUntil(waiting, 15.0f);
    ASSERT_TRUE(waiting());
    EXPECT_EQ(map->CurrentNode(), map->StartingNode());
    EXPECT_EQ(SceneCommunicatorUtility::legendaryCardForCgi, Types::LegendaryCardUnlock::GivenByPhantomMask);
    const auto slot = SaveUtility::GetStoredSlot(0);
    ASSERT_TRUE(slot && slot->cardGameIslandSavedState);
    EXPECT_TRUE(slot->cardGameIslandSavedState->onCardGameIsland);
    // The shop started the next day before the flight, and a slot keeps the day after its own.
    EXPECT_EQ(slot->gameTurn, dayOfTheFlight + 2);
    EXPECT_FALSE(slot->airlineTicketBought) << "the ticket is used by the flight";
}
