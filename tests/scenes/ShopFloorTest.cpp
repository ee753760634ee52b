#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ConversationDriver.h"
#include "ShopSceneFixture.h"
#include "engine/core/Transform.h"
#include "engine/input/ControllerActions.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlWindow.h"
#include "game/cards/InventoryManager.h"
#include "game/flow/ClockAnimator.h"
#include "game/flow/DayEventManager.h"
#include "game/flow/DoorClockManager.h"
#include "game/room/NPCUtility.h"
#include "game/room/RodedoveManager.h"
#include "game/room/ZiverManager.h"
#include "game/shop/NpcSpeechBubbleHandler.h"
#include "engine/ui/RectTransform.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/shop/CustomerElements.h"
#include "game/shop/CustomerManager.h"
#include "game/shop/ReputationManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/UIStateManager.h"
#include "support/OffscreenWindow.h"
#include "support/StepUntil.h"
#include "support/TestOutput.h"

using TS = GameTurnManager::TurnState;
using Routine = Types::CustomerRoutine;

namespace {

using testsupport::TestOutputPath;

struct FloorFixture : ShopSceneFixture {
    CustomerManager* customers = nullptr;
    CardsForSaleManager* stands = nullptr;
    InventoryManager* inventory = nullptr;
    GameTurnManager* turns = nullptr;

    void Open(bool continueGame = false) {
        LoadShop(0, continueGame);
        customers = Get<CustomerManager>();
        stands = Get<CardsForSaleManager>();
        inventory = Get<InventoryManager>();
        turns = Get<GameTurnManager>();
    }
    // Into the room, with the first day's tutorial hold released as its dialogue's end does.
    void EnterTheRoom() {
        Get<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState);
        turns->TogglePauseTimeForTutorial(false);
    }
    // The owned cards not yet out, on the empty stands, as the owned-cards panel puts them.
    void FillStands() {
        auto cards = inventory->GetPlayerCardsInCollectionTab();
        const auto listings = stands->GetListingDictionary();
        std::size_t next = 0;
        for (std::size_t i = 0; i < listings.size() && next < cards.size(); ++i)
            if (!listings[i].second) stands->AddCardToDisplay(cards[next++], static_cast<std::int32_t>(i));
    }
    template <class F>
    float StepUntil(F done, float limit = 200.0f) {
        return testsupport::StepUntil(game, done, limit);
    }
    CustomerManager::CustomerRef AtCounter() const {
        for (const auto& c : customers->customersInStore)
            if (c->Routine() == Routine::WaitingToBeServed && c->currentWaypoint &&
                c->currentWaypoint->category == Types::WaypointCategory::Checkout)
                return c;
        return nullptr;
    }
    float Hours() { return Get<ClockAnimator>()->m_customTime.Hours(); }
    // A tap on the visitor's figure, where the room camera shows it.
    void TapOn(const CustomerManager::CustomerRef& c) {
        const engine::Camera* camera = engine::Camera::main();
        const engine::Vector3 at = camera->WorldToScreenPoint(c->Model()->transform()->position() + engine::Vector3(0, 0.8f, 0));
        game.input().MoveMouseTo({at.x, at.y});
        game.input().SetMouseButton(0, true);
        game.Step(2);
        game.input().SetMouseButton(0, false);
        game.Step(2);
    }
    // The controller's continue action in the room.
    void PressContinue() {
        game.input().SetButton(engine::ActionButton::TopFaceButton, true);
        game.Step(2);
        game.input().SetButton(engine::ActionButton::TopFaceButton, false);
        game.Step(2);
    }
};

}  // namespace

// A new game's first day on the real loop: cards out on the stands, the day's buyers come in at
// their planned hours, walk to the stands, decide against the median card of their card's rarity,
// carry their cards to the counter and queue; the player serves them by tapping and with the
// controller; the last ones, who find no card, wait at the table and leave unserved at the shop's
// cost before it closes; the night's save keeps the stands.
TEST_F(FloorFixture, ADayOfCustomersBuyingQueueingAndBeingServed) {
    Open();
    EnterTheRoom();
    FillStands();
    ASSERT_EQ(stands->GetListings().size(), 4u);
    const auto& schedule = Get<DayEventManager>()->dayEventSchedule;
    std::vector<float> arrivals;
    for (const auto& e : schedule)
        if (e.type == DayEventManager::DayEventType::CustomerEntering) arrivals.push_back(e.timeOccurring);
    std::sort(arrivals.begin(), arrivals.end());
    ASSERT_FALSE(arrivals.empty());
    const std::size_t planned = customers->customersToVisit.size();
    EXPECT_GT(planned, arrivals.size()) << "the reserve buyers sit after the planned ones";

    StepUntil([&] { return turns->turnState == TS::OpenShop; });
    EXPECT_TRUE(Get<DoorClockManager>()->doorOpen);

    auto* reputation = Get<ReputationManager>();
    const int startingReputation = reputation->reputation;
    const engine::Decimal startingBalance = inventory->balance;
    std::set<CustomerManager::CustomerRef> seen;  // held, so that no record's address is reused
    std::vector<float> spawnHours;
    std::set<CustomerManager::CustomerRef> decidedToBuy, waitedAtTable, lostTheirCard;
    int servedByTap = 0, servedByController = 0, sales = 0, talkers = 0;
    engine::Decimal takings;
    // Through the day: note each newcomer's hour, serve whoever waits at the counter (by turns a tap
    // and the controller), keep the stands full, and take every card back just before the last
    // planned arrival.
    const float lastArrival = arrivals.back();
    bool cardsTakenBack = false;
    bool queued = false;
    while (turns->turnState != TS::Evening && Hours() < 18.5f) {
        game.Step();
        for (const auto& c : customers->customersInStore) {
            if (seen.insert(c).second) spawnHours.push_back(Hours());
            if (c->carryingCard) decidedToBuy.insert(c);
            if (c->Routine() == Routine::WaitingAtTable) waitedAtTable.insert(c);
        }
        if (Hours() < lastArrival - 0.03f) {
            FillStands();
        } else if (!cardsTakenBack) {
            // A buyer on the way to a card or weighing it finds its stand empty.
            for (const auto& c : customers->customersInStore)
                if (!c->carryingCard && c->GetGoal() && c->GetGoal()->goalType == Types::WaypointGoalType::BuyingCard)
                    lostTheirCard.insert(c);
            for (const auto& listing : stands->GetListings()) stands->RemoveCardFromSale(listing->card, true);
            cardsTakenBack = true;
        }
        // The first buyers are left waiting until one stands in the queue behind the counter.
        for (const auto& c : customers->customersInStore)
            queued = queued || (c->inQueue && c->currentWaypoint->category == Types::WaypointCategory::QueuePoint);
        const auto waiting = AtCounter();
        if (!waiting || (!queued && Hours() < lastArrival)) continue;
        if (!waiting->carryingCard) {
            // The day's talking character came to talk, not to buy.
            ASSERT_EQ(waiting->GetGoal()->goalType, Types::WaypointGoalType::TalkToPlayer);
            TapOn(waiting);
            auto* runner = Get<DialogueRunner>();
            auto* ui = runner->GetComponent<DialogueUI>();
            castscene::FinishConversation(game, *runner, *ui);
            if (castscene::OfferShown(*ui)) ui->skipSecondaryEventButton->Select();
            ++talkers;
            continue;
        }
        const engine::Decimal price = waiting->carryingCard->price;
        const engine::Decimal before = inventory->balance;
        if ((servedByTap + servedByController) % 2 == 0) {
            TapOn(waiting);
            ++servedByTap;
        } else {
            if (!Get<ControllerManager>()->controllerActive) {
                game.input().ConnectController();
                game.input().SetAxis(engine::ActionAxis::LeftStickVertical, 0.6f);
                game.Step(2);
                game.input().SetAxis(engine::ActionAxis::LeftStickVertical, 0.0f);
            }
            // The controller's continue goes to the bird first while his conversation waits.
            PressContinue();
            if (auto* runner = Get<DialogueRunner>(); runner->isDialogueRunning()) {
                castscene::FinishConversation(game, *runner, *runner->GetComponent<DialogueUI>());
                game.Step(2);
                PressContinue();
            }
            ++servedByController;
        }
        ASSERT_EQ(waiting->GetGoal()->goalType, Types::WaypointGoalType::LeavingStore) << "served at the counter";
        EXPECT_EQ(inventory->balance - before, price) << "the listed price is paid";
        takings = takings + price;
        ++sales;
    }
    ASSERT_EQ(turns->turnState, TS::Evening) << "the day ended once the last visitor left";
    EXPECT_TRUE(customers->customersInStore.empty());
    EXPECT_TRUE(queued) << "a buyer queued behind the counter";
    EXPECT_GE(servedByTap, 1);
    EXPECT_GE(servedByController, 1);

    // Each arrival came at the first poll after an arrival event's hour.
    EXPECT_FALSE(spawnHours.empty());
    for (const float h : spawnHours) {
        const bool matched = std::any_of(arrivals.begin(), arrivals.end(), [h](float t) { return h >= t && h < t + 0.06f; });
        EXPECT_TRUE(matched) << "a visitor came at " << h;
    }
    EXPECT_EQ(spawnHours.size(), arrivals.size()) << "every arrival found a stand or a free table";
    // The last buyer found no card, waited out the table's time and cost the shop reputation.
    EXPECT_LT(reputation->reputation, startingReputation);
    EXPECT_EQ((startingReputation - reputation->reputation) % 2, 0) << "two points for each unserved buyer";
    // Every buyer who took a card paid for it at the counter; those who found none waited at the
    // table and left unserved, as did those whose card was taken back before they took it; the
    // rest weighed a card's price and let it be.
    const int unserved = (startingReputation - reputation->reputation) / 2;
    EXPECT_GE(unserved, 1);
    for (const auto& c : decidedToBuy) lostTheirCard.erase(c);
    for (const auto& c : waitedAtTable) lostTheirCard.erase(c);
    EXPECT_EQ(static_cast<std::size_t>(unserved), waitedAtTable.size() + lostTheirCard.size());
    EXPECT_EQ(static_cast<std::size_t>(sales), decidedToBuy.size());
    EXPECT_LE(static_cast<std::size_t>(sales + unserved + talkers), spawnHours.size());
    EXPECT_EQ(inventory->balance, startingBalance + takings) << "the day's takings are the listed prices";

    // The night: the next day's start re-prices the stands and saves them; a continued game puts
    // the same copies back on the same stands.
    FillStands();
    std::map<int, std::string> onStands;
    for (std::size_t i = 0; i < stands->listings.size(); ++i)
        if (const auto& l = stands->listings[i].second) onStands[static_cast<int>(i)] = l->card->serialNumber;
    ASSERT_FALSE(onStands.empty());
    turns->StartNewTurn(true);
    Open(true);
    std::map<int, std::string> restored;
    for (std::size_t i = 0; i < stands->listings.size(); ++i)
        if (const auto& l = stands->listings[i].second) restored[static_cast<int>(i)] = l->card->serialNumber;
    EXPECT_EQ(restored, onStands);
    EXPECT_EQ(stands->GetListings().size(), onStands.size());
}

// The shop drawn offscreen in the afternoon: figures walking between the stands and at the counter.
TEST_F(FloorFixture, TheShopWithCustomersWalkingAndOneAtTheCounterIsDrawn) {
    auto window = testsupport::OffscreenWindow();
    Open();
    EnterTheRoom();
    FillStands();
    StepUntil([&] {
        FillStands();
        int walking = 0;
        for (const auto& c : customers->customersInStore) walking += c->Routine() == Routine::Walking;
        return AtCounter() && walking >= 2;
    });
    ASSERT_NE(AtCounter(), nullptr);
    // The day runs headless; the last frames are drawn.
    game.SetRenderSystem(window.get());
    game.Step(2);
    std::string error;
    ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(TestOutputPath("shop_floor_customers.png"), &error)) << error;
    game.SetRenderSystem(nullptr);
    window.reset();
}

// The scene's shop floor data hold together: the walking graph passes its checks when the scene
// starts (a broken one fails the start), every bracket and text it shows is translated, and every
// look has its frames.
TEST_F(FloorFixture, TheShopFloorsSceneDataHoldTogether) {
    Open();
    EXPECT_EQ(stands->cardDisplays.size(), 4u);
    EXPECT_FALSE(customers->storeWaypoints.front()->Paths().empty()) << "the routes were built";
    for (const auto& b : Get<ReputationManager>()->reputationBrackets)
        EXPECT_FALSE(b.LocalisedBracketName().empty()) << b.bracketName;
    for (const char* text : {"Reputation", "New reputation bracket", "Bonus customers per day", "Bonus requests per week",
                             "Rush hour chance"})
        EXPECT_FALSE(LocalisationUtility::GetLocalisation(text).empty()) << text;
    const auto* cast = Get<NPCUtility>();
    EXPECT_EQ(cast->genericNpcAnimations.size() + cast->genericNpcAnimationsFemale.size(), 24u);
}

namespace {

// Where a world point shows on the room camera's screen.
engine::Vector2 OnScreen(const engine::Vector3& world) {
    const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(world);
    return {at.x, at.y};
}

// The screen rectangle of a world-space box seen from the room camera (its eight corners' hull).
engine::Rect ScreenBox(const engine::Vector3& centre, const engine::Vector3& size) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = 0; i < 8; ++i) {
        const engine::Vector3 corner = centre + engine::Vector3((i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y,
                                                                (i & 4 ? 0.5f : -0.5f) * size.z);
        const engine::Vector2 p = OnScreen(corner);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return engine::Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace

// A busy counter: a buyer at the checkout, more in the queue with their cards held up, and the
// bird's notice of the day. The queue stands out on the shop floor, clear of the counter and the
// shopkeeper behind it, and the bird's notice covers none of the cards held up.
TEST_F(FloorFixture, TheQueueAndTheBirdsNoticeKeepClearOfTheCounterAndTheCardsHeldUp) {
    auto window = testsupport::OffscreenWindow();
    Open();
    EnterTheRoom();
    FillStands();
    // Nobody is served, so the buyers line up.
    const auto queued = [&] {
        int n = 0;
        for (const auto& c : customers->customersInStore) n += c->inQueue && c->carryingCard && c->Routine() == Routine::WaitingToBeServed;
        return n;
    };
    StepUntil([&] {
        FillStands();
        return queued() >= 3 || turns->turnState == TS::Evening;
    });
    ASSERT_GE(queued(), 3) << "three buyers waiting";
    auto* bird = Get<RodedoveManager>();
    bird->RushHourNotification(false);
    game.Step(70);
    auto* notice = bird->zeridodaSpeechBubble->bubble.Get();
    ASSERT_TRUE(notice->activeSelf());
    game.SetRenderSystem(window.get());
    game.Step(2);
    std::string error;
    ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(TestOutputPath("shop_floor_queue_and_notice.png"), &error)) << error;
    game.SetRenderSystem(nullptr);
    window.reset();

    const engine::Rect noticeRect = notice->GetComponent<engine::RectTransform>()->worldRect();
    std::vector<std::pair<std::string, engine::Rect>> cardsHeldUp;
    for (const auto& c : customers->customersInStore) {
        engine::GameObject* card = c->Model()->GetComponent<CustomerElements>()->floatingCard.Get();
        if (!c->inQueue || !card || !card->activeInHierarchy()) continue;
        const std::string where = c->currentWaypoint->transform->gameObject()->name();
        const engine::Rect cardRect = ScreenBox(card->transform()->position(), {0.36f, 0.5f, 0.0f});
        EXPECT_FALSE(noticeRect.Overlaps(cardRect)) << "the notice covers the card of the buyer at " << where;
        for (const auto& [other, rect] : cardsHeldUp) EXPECT_FALSE(rect.Overlaps(cardRect)) << "the cards at " << other << " and " << where;
        cardsHeldUp.emplace_back(where, cardRect);
    }
    EXPECT_GE(cardsHeldUp.size(), 3u);
}

// The walking paths over the floor, each step of them, as the room camera shows a visitor there:
// none passes behind the bird, so no one seems to walk through him; and the queue lines up out
// on the floor, away from the counter and the shopkeeper behind it, not along the counter.
TEST_F(FloorFixture, NoWalkingPathPassesTheBirdAndTheQueueStandsOutOnTheFloor) {
    Open();
    EnterTheRoom();
    game.Step();
    ASSERT_TRUE(engine::Camera::main()) << "the room camera";
    auto* bird = Get<RodedoveManager>();
    const engine::Transform* birdCollider = bird->zeridodaCollider->transform();
    const engine::Rect birdRect = ScreenBox(birdCollider->position(), birdCollider->lossyScale());
    const engine::Vector3 shopkeeper = Get<ZiverManager>()->ziverStates.front().ziverFigure->transform()->position();
    engine::GameObject* counter = engine::GameObject::Find("Counter");
    ASSERT_TRUE(counter);
    const float counterFarSide = counter->transform()->position().z + counter->transform()->lossyScale().z / 2;
    const auto name = [](const Types::Waypoint& w) { return w.transform->gameObject()->name(); };
    ASSERT_FALSE(customers->storeWaypoints.empty());
    int queuePoints = 0;
    for (const auto& from : customers->storeWaypoints) {
        const engine::Vector3 a = from->transform->position();
        for (const Types::Waypoint* to : from->adjacentWaypoints) {
            const engine::Vector3 b = to->transform->position();
            for (int step = 0; step <= 10; ++step) {
                const engine::Vector3 at = a + (b - a) * (static_cast<float>(step) / 10.0f);
                const engine::Rect figure = ScreenBox(at + engine::Vector3(0, 0.8f, 0), {0.9f, 1.6f, 0.5f});
                EXPECT_FALSE(figure.Overlaps(birdRect)) << "between " << name(*from) << " and " << name(*to) << ", behind the bird";
            }
        }
        if (from->category != Types::WaypointCategory::QueuePoint) continue;
        ++queuePoints;
        EXPECT_GT(std::hypot(a.x - shopkeeper.x, a.z - shopkeeper.z), 0.9f) << name(*from) << " stands at the shopkeeper";
        EXPECT_GT(a.z, counterFarSide + 1.0f) << name(*from) << " waits along the counter";
        EXPECT_LT(std::abs(a.x), 4.5f) << name(*from) << " off the floor";
        EXPECT_LT(a.z, 3.8f) << name(*from) << " off the floor";
    }
    EXPECT_GE(queuePoints, 3);
}
