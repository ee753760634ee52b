// Talking customers and the room phone through the shop's real loop, with the mouse: over a few
// days the day's talking character comes to the counter, a tap starts the conversation and its
// outcome takes effect (money, cards, a trade, a request, hearts); the phone rings for a call and
// for requests, a tap answers or collects; a card dragged onto a request's row hands it in; a
// request left unfilled runs out. Screenshots of the phone ringing, a call and a conversation.
#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <set>
#include <string>

#include "CastSceneFixture.h"
#include "ShopPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/cards/MailManager.h"
#include "game/events/AcceptedBountiesUiManager.h"
#include "game/events/AttributeBountyUIHandler.h"
#include "game/events/BountyBoard.h"
#include "game/events/PhoneManager.h"
#include "game/flow/ClockAnimator.h"
#include "game/flow/DayEventManager.h"
#include "game/events/FailStateManager.h"
#include "game/room/AmbientRotation.h"
#include "game/shop/CustomerElements.h"
#include "game/shop/CustomerManager.h"
#include "game/shop/ReputationManager.h"
#include "game/ui/CursorManager.h"
#include "scenes/ShopCast.h"

using castscene::State;
using engine::Decimal;
using TS = GameTurnManager::TurnState;

namespace {

std::set<std::string> serialsOwned(const InventoryManager& inventory) {
    std::set<std::string> s;
    for (const auto& c : inventory.GetPlayerCards()) s.insert(c->serialNumber);
    return s;
}

struct TalkAndPhone : castscene::CastSceneFixture {
    GameTurnManager* turns = nullptr;
    InventoryManager* inventory = nullptr;
    BountyBoard* board = nullptr;
    PhoneManager* phone = nullptr;
    CustomerManager* customers = nullptr;
    UIStateManager* states = nullptr;

    void Open() {
        OpenShop();
        turns = Get<GameTurnManager>();
        inventory = Get<InventoryManager>();
        board = Get<BountyBoard>();
        phone = Get<PhoneManager>();
        customers = Get<CustomerManager>();
        states = Get<UIStateManager>();
        ui->SetTextSpeedRegular(-1.0f);
    }
    // Steps the day until done() holds, hearing the bird out whenever he has something to say;
    // false when the day ends first.
    template <class F>
    bool StepUntil(F done, float limit = 400.0f) {
        for (float t = 0; t < limit; t += game.frameDelta()) {
            if (castscene::HearTheBirdIfReady(game)) continue;
            if (done()) return true;
            game.Step();
        }
        return done();
    }
    CustomerManager::CustomerRef TalkerAtCounter() const {
        for (const auto& c : customers->customersInStore)
            if (c->Routine() == Types::CustomerRoutine::WaitingToBeServed && !c->carryingCard && c->currentWaypoint &&
                c->currentWaypoint->category == Types::WaypointCategory::Checkout)
                return c;
        return nullptr;
    }
    // A tap on a point of the room as the room camera shows it.
    void TapAt(const engine::Vector3& world) {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        Click({p.x, p.y});
    }
    void TapOn(const CustomerManager::CustomerRef& c) {
        TapAt(c->Model()->transform()->position() + engine::Vector3(0, 0.8f, 0));
    }
    // A tap on the phone; a call it answers opens its state a frame later.
    void TapThePhone() {
        TapAt(engine::GameObject::Find("PhoneCollider")->transform()->position());
        game.Step();
    }
    // The phone picked up whenever it rings, and a call it answers heard out.
    void SeeToThePhone() {
        if (states->GetCurrentState() == State::RoomState && board->phoneRinging) TapThePhone();
        if (states->GetCurrentState() == State::PhoneCallState && runner->isDialogueRunning()) Finish();
    }
    // The rest of the day seen to as a player would, then the night and the next morning.
    void NextDay() {
        ASSERT_TRUE(StepUntil(
            [&] {
                testsupport::SeeToTalkers();
                return turns->turnState == TS::Evening;
            },
            900.0f))
            << "state " << static_cast<int>(states->GetCurrentState()) << " hour "
            << Get<ClockAnimator>()->m_customTime.Hours() << " turn state " << static_cast<int>(turns->turnState)
            << " in store " << customers->customersInStore.size() << " ringing " << board->phoneRinging << " bird "
            << Get<RodedoveManager>()->dialogueReady << " running " << runner->isDialogueRunning() << " paused "
            << static_cast<int>(GameStateManager::gameState);
        // The night as the day's summary runs it: the phone falls silent, the next day is planned.
        board->EndDay();
        turns->StartNewTurn(true);
        Get<DayEventManager>()->CreateEventsForDay(turns->currentTurn);
        turns->StartTurnInRoom(0.0f);
        states->SwitchState(State::RoomState);
    }
    std::shared_ptr<Types::PhysicalCard> Owned(Types::CardRarity rarity, const char* serial) {
        for (const auto& card : CardLibraryManager::GetReleasedCards())
            if (card->rarity == rarity) {
                auto copy = CardLibraryManager::GeneratePhysicalCard(card, Types::CardCondition::Mint, Decimal(1),
                                                                     false, false, 1);
                copy->serialNumber = serial;
                inventory->AddCardToInventory(copy, false, true);
                return copy;
            }
        return nullptr;
    }
    // A copy that fits the request, taken into the collection.
    std::shared_ptr<Types::PhysicalCard> FittingCard(const std::shared_ptr<Types::AttributeBounty>& request,
                                                     const char* serial) {
        for (const auto& card : CardLibraryManager::GetReleasedCards())
            for (const bool shiny : {false, true}) {
                auto copy = CardLibraryManager::GeneratePhysicalCard(card, Types::CardCondition::Mint, Decimal(1),
                                                                     false, shiny, 1);
                copy->serialNumber = serial;
                if (BountyBoard::CheckIfCardIsLegitimate(copy, request)) {
                    inventory->AddCardToInventory(copy, false, true);
                    return copy;
                }
            }
        return nullptr;
    }
    // Drags the card from the collection onto the request's row and lets go there.
    void DragOntoRow(const std::shared_ptr<Types::PhysicalCard>& card, std::size_t row) {
        auto* panel = Get<AcceptedBountiesUiManager>();
        panel->ToggleBounties(true, false, false);
        game.Step(2);
        auto rows =
            panel->bountiesScrollingSection->GetComponentsInChildren<MwButtons::AttributeBountyUIHandler>(false);
        ASSERT_LT(row, rows.size());
        // Picked up at the top of the screen, where no object of the room or panel lies under the
        // finger (a finger does not hover, so the panel stays open while it moves outside it).
        const engine::Vector2 from{500, 690}, to = CentreOf(rows[row]->gameObject());
        auto& in = game.input();
        in.TouchDown(1, from);
        in.held().mouseFromTouch = true;
        in.MoveMouseTo(from);
        in.SetMouseButton(0, true);
        game.Step(2);
        Get<CursorManager>()->StartDraggingPhysicalCard(card);  // as the collection's card does when pulled
        for (int i = 1; i <= 10; ++i) {
            const engine::Vector2 at = from + (to - from) * (static_cast<float>(i) / 10.0f);
            in.MoveMouseTo(at);
            in.TouchMove(1, at);
            game.Step();
        }
        // Held a while over the row: a long hold's release is a drop, not a tap on what lies behind.
        game.StepSeconds(0.7f);
        in.TouchUp(1);
        in.SetMouseButton(0, false);
        in.held().mouseFromTouch = false;  // the next pointer input is the mouse's
        game.Step(3);
        game.StepSeconds(2.0f);  // the hand-in's animation
        panel->ToggleBounties(false, false, true);
    }
    void Capture(const std::string& name) {
        std::string error;
        ASSERT_TRUE(
            engine::ScreenCapture::CaptureScreenshot(dialoguescene::OutputPath("phone_" + name + ".png"), &error))
            << error;
    }
};

}  // namespace

TEST_F(TalkAndPhone, TalkersOutcomesTakeEffectThePhoneIsAnsweredAndRequestsAreFilledOrRunOut) {
    Open();
    Get<LegendaryCardManager>()->tradesCompleted = 0;
    // Day 1: the bird's tutorial, the first visitor's chat, the night.
    NextDay();
    ASSERT_EQ(turns->currentTurn, 2);
    // The story opens the requests by now; the shop has money and a few cards.
    board->SetRequestsUnlocked(true);
    inventory->AddBalance(Decimal(60));
    for (const char* serial : {"c1", "c2", "c3"}) Owned(Types::CardRarity::Common, serial);
    Owned(Types::CardRarity::Uncommon, "u1");

    // Day 2's call rings at ten; a tap on the phone answers it in the phone-call state.
    ASSERT_EQ(phone->scriptsForDay.size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return board->phoneRinging && phone->phoneCallNotifications == 1; }));
    EXPECT_TRUE(board->HandsetSource() && board->HandsetSource()->isPlaying()) << "the ring plays";
    EXPECT_TRUE(engine::GameObject::Find("Handset")->GetComponent<AmbientRotation>()->Animating())
        << "the handset wobbles";
    EXPECT_TRUE(engine::GameObject::Find("PhoneDot")->activeSelf());
    TapThePhone();
    ASSERT_TRUE(runner->isDialogueRunning());
    EXPECT_EQ(states->GetCurrentState(), State::PhoneCallState);
    EXPECT_EQ(runner->currentNodeName(), "PhoneCalls.Rizir");
    EXPECT_FALSE(board->phoneRinging);
    Finish();
    EXPECT_EQ(states->GetCurrentState(), State::RoomState);
    EXPECT_EQ(phone->phoneCallNotifications, 0);

    // The day's talking characters, day after day: a tap, the first answer to everything, and
    // the outcome of the conversation held. From day 4 the shop-wide list of used conversations
    // steers each visitor to one not yet heard (the first days have their easy ones).
    std::set<std::string> heard;
    std::shared_ptr<Types::AttributeBounty> requestFromAVisitor;
    for (int day = 2; heard.size() < 5 && day <= 8; ++day) {
        ASSERT_EQ(turns->currentTurn, day);
        const auto npc = Get<NPCUtility>()->GetTalkingNpc();
        ASSERT_TRUE(npc);
        npc->lastFlavourTextIndex = 1;  // met before: the conversation comes first
        if (day >= 4) {
            const std::vector<std::string> nodes{"Chat.Start", "BuyOffer.Start", "Favour.Start", "WantsCard.Start",
                                                 "TradeOffer.Start"};
            customers->chosenDialogueIndexes.clear();
            bool steered = false;
            for (std::size_t i = 0; i < nodes.size(); ++i)
                if (heard.count(nodes[i]) || steered)
                    customers->chosenDialogueIndexes.push_back(static_cast<std::int32_t>(i));
                else
                    steered = true;
        }
        ASSERT_TRUE(StepUntil([&] {
            SeeToThePhone();
            return TalkerAtCounter() != nullptr;
        })) << "day "
            << day;
        const auto talker = TalkerAtCounter();
        const Decimal balance = inventory->balance;
        const auto cards = inventory->GetPlayerCards();
        const std::int32_t hearts = npc->nHearts, trades = Get<LegendaryCardManager>()->tradesCompleted;
        const std::int32_t requests = board->GetAcceptedBountyCount();
        TapOn(talker);
        ASSERT_TRUE(runner->isDialogueRunning()) << "day " << day;
        CustomerDialogue* dialogue = runner->currentCustomer.Get();
        ASSERT_TRUE(dialogue && dialogue->selectedDialogueEvent);
        const auto event = dialogue->selectedDialogueEvent;
        const std::string node = event->startingNode;
        heard.insert(node);
        const auto variable = [&](const char* name) {
            for (const auto& v : event->dialogueVariables)
                if (v->variableName == name) return v;
            return std::shared_ptr<CastRecords::DialogueVariable>();
        };
        Finish(0);
        if (castscene::OfferShown(*ui)) Click(CentreOf(ui->skipSecondaryEventButton->gameObject()));
        EXPECT_EQ(npc->nHearts, hearts + 1) << node;
        if (node == "BuyOffer.Start") {
            EXPECT_EQ(inventory->balance, balance - variable("Price")->amount) << node;
            EXPECT_EQ(inventory->GetPlayerCards().size(), cards.size() + 1) << node;
        } else if (node == "WantsCard.Start") {
            EXPECT_EQ(inventory->balance, balance + variable("Offer")->amount) << node;
            EXPECT_FALSE(serialsOwned(*inventory).count(variable("Wanted")->card->serialNumber)) << node;
        } else if (node == "TradeOffer.Start") {
            const auto owned = serialsOwned(*inventory);
            EXPECT_FALSE(owned.count(variable("Mine")->card->serialNumber)) << node;
            EXPECT_TRUE(owned.count(variable("Theirs")->card->serialNumber)) << node;
            EXPECT_EQ(Get<LegendaryCardManager>()->tradesCompleted, trades + 1);
        } else if (node == "Favour.Start") {
            EXPECT_EQ(board->GetAcceptedBountyCount(), requests + 1) << "the visitor's request is accepted at once";
            requestFromAVisitor = board->acceptedAttributeBounties.back();
            requestFromAVisitor->timeLimit = 99;  // kept for the hand-in below
        }
        EXPECT_EQ(talker->GetGoal()->goalType, Types::WaypointGoalType::LeavingStore) << node;
        NextDay();
    }
    EXPECT_EQ(heard, (std::set<std::string>{"Chat.Start", "BuyOffer.Start", "Favour.Start", "WantsCard.Start",
                                            "TradeOffer.Start"}));

    // The visitor's request, handed a card worth far less than its reward, costs reputation
    // (and pays); the other accepted requests are left to run out, which costs nothing.
    ASSERT_TRUE(requestFromAVisitor && board->IsAccepted(requestFromAVisitor->bountyId));
    requestFromAVisitor->reward = Decimal(400);
    Get<ReputationManager>()->SetReputation(40);
    const std::int32_t reputation = Get<ReputationManager>()->reputation;
    const Decimal beforeMean = inventory->balance;
    const auto cheap = FittingCard(requestFromAVisitor, "cheap");
    ASSERT_TRUE(cheap);
    // Its row: requests taken on the phone since may stand after it.
    const auto& accepted = board->acceptedAttributeBounties;
    DragOntoRow(cheap, static_cast<std::size_t>(std::find(accepted.begin(), accepted.end(), requestFromAVisitor) - accepted.begin()));
    EXPECT_FALSE(board->IsAccepted(requestFromAVisitor->bountyId));
    EXPECT_EQ(inventory->balance, beforeMean + Decimal(400));
    EXPECT_EQ(Get<ReputationManager>()->reputation, reputation - 3) << "a mean hand-in's penalty";
    std::vector<std::int32_t> leftOver;
    for (const auto& r : board->acceptedAttributeBounties) {
        r->timeLimit = 1;
        leftOver.push_back(r->bountyId);
    }
    const Decimal beforeExpiry = inventory->balance;
    board->AddBounty(std::make_shared<Types::AttributeBounty>(900, 1, 1));
    leftOver.push_back(900);
    NextDay();
    for (std::int32_t id : leftOver) EXPECT_FALSE(board->IsAccepted(id)) << "request " << id << " ran out";
    EXPECT_EQ(inventory->balance, beforeExpiry) << "an expired request costs nothing";

    // A request offered on the phone: the day's schedule rings it in, a tap collects it, and a
    // fitting card dragged onto its row hands it in and pays.
    Get<DayEventManager>()->AddBountyToDay();
    ASSERT_TRUE(StepUntil([&] { return board->GetPhoneBountiesCount() > 0 && board->phoneRinging; }))
        << "the request rings the phone";
    // The new day's own visitors may have handed out a request of theirs before the ring.
    const auto acceptedBefore = board->GetAcceptedBountyCount();
    TapThePhone();
    ASSERT_EQ(board->GetAcceptedBountyCount(), acceptedBefore + 1);
    EXPECT_FALSE(board->phoneRinging);
    const auto request = board->acceptedAttributeBounties.back();
    const auto card = FittingCard(request, "fits");
    ASSERT_TRUE(card);
    const Decimal before = inventory->balance;
    DragOntoRow(card, acceptedBefore);
    EXPECT_EQ(inventory->balance, before + request->reward);
    EXPECT_FALSE(board->IsAccepted(request->bountyId));
    EXPECT_FALSE(serialsOwned(*inventory).count("fits")) << "the card went with the request";
}

TEST_F(TalkAndPhone, ScreenshotsOfThePhoneRingingACallAndAConversation) {
    UseWindow();
    Open();
    NextDay();
    ASSERT_TRUE(StepUntil([&] { return board->phoneRinging; }));
    game.StepSeconds(0.1f);
    Capture("ringing");
    TapThePhone();
    for (int i = 0; i < 20 && !ui->waitingForOptionSelection; ++i) {
        game.StepSeconds(0.3f);
        if (ui->dialogueDisplaying && !ui->waitingForOptionSelection) ui->MarkLineComplete(true);
    }
    Capture("call");
    Finish();

    inventory->AddBalance(Decimal(40));
    const auto npc = Get<NPCUtility>()->GetTalkingNpc();
    npc->lastFlavourTextIndex = 1;
    auto& visitor = Visitor(npc->name);
    const auto& events = npc->figureTemplate->GetComponent<CustomerDialogue>()->potentialEvents;
    TalkTo(visitor, events.at(1));  // a visitor selling a card at a price
    for (int i = 0; i < 20 && !ui->waitingForOptionSelection; ++i) {
        game.StepSeconds(0.3f);
        if (ui->dialogueDisplaying) ui->MarkLineComplete(true);
    }
    game.StepSeconds(0.3f);
    Capture("conversation");
    Finish(1);

    // The requests panel with two accepted requests and a card held over the first.
    board->SetRequestsUnlocked(true);
    board->GenerateAttributeBounties(2, 1, 3, 1.0f);
    board->TogglePhoneNotification(true);
    game.Step(2);
    TapThePhone();
    ASSERT_EQ(board->GetAcceptedBountyCount(), 2);
    auto* panel = Get<AcceptedBountiesUiManager>();
    panel->ToggleBounties(true, false, false);
    game.Step(2);
    auto rows = panel->bountiesScrollingSection->GetComponentsInChildren<MwButtons::AttributeBountyUIHandler>(false);
    ASSERT_EQ(rows.size(), 2u);
    const auto card = FittingCard(board->acceptedAttributeBounties.front(), "held");
    ASSERT_TRUE(card);
    game.input().MoveMouseTo({30, 650});
    game.input().SetMouseButton(0, true);
    game.Step(2);
    Get<CursorManager>()->StartDraggingPhysicalCard(card);
    game.input().MoveMouseTo(CentreOf(rows[0]->gameObject()));
    game.StepSeconds(0.3f);
    Capture("requests");
    Get<CursorManager>()->StopDraggingPhysicalCard();
    game.input().SetMouseButton(0, false);
    game.StepSeconds(0.8f);
}

TEST_F(TalkAndPhone, ACallAnsweredLeavesTheRequestWaitingAndTheCarePackageComesOnlyBackInTheRoom) {
    Open();
    // A shop spent to nothing, without cards or post: tomorrow the rescue call rings after the
    // customer's call of the day.
    for (const auto& copy : inventory->GetPlayerCards()) inventory->RemoveCardFromInventory(copy, false);
    inventory->SubtractBalance(inventory->balance, true, false, false);
    Get<MailManager>()->recievedMail.clear();
    ASSERT_TRUE(Get<FailStateManager>()->IsInFailState());
    NextDay();
    ASSERT_EQ(phone->scriptsForDay.size(), 2u);

    ASSERT_TRUE(StepUntil([&] { return phone->phoneCallNotifications == 1; }));
    board->GenerateAttributeBounties(1, 1, 3, 1.0f);  // a request waits on the phone as well
    TapThePhone();
    EXPECT_EQ(states->GetCurrentState(), State::PhoneCallState) << "the call comes first";
    EXPECT_FALSE(board->phoneRinging) << "and the phone falls silent";
    EXPECT_EQ(board->GetPhoneBountiesCount(), 1) << "the request stays on the phone";
    Finish();

    ASSERT_TRUE(StepUntil([&] { return phone->phoneCallNotifications == 1; })) << "the rescue call";
    TapThePhone();
    ASSERT_EQ(phone->currentPhonecallScript->dialogueEvent->dialogueEndSpecialEvent,
              CastRecords::DialogueEndSpecialEvent::RecieveFailStateCarePackage);
    const Decimal before = inventory->balance;
    for (int i = 0; i < 10; ++i) {
        game.StepSeconds(0.3f);
        if (ui->waitingForOptionSelection) break;
        if (ui->dialogueDisplaying) ui->MarkLineComplete(true);
    }
    EXPECT_EQ(inventory->balance, before) << "nothing while the call runs";
    Finish();
    EXPECT_EQ(states->GetCurrentState(), State::RoomState);
    EXPECT_EQ(inventory->balance, before + Decimal(10)) << "the care package, back in the room";
    EXPECT_EQ(board->GetPhoneBountiesCount(), 1) << "the request still waits";
}

TEST(ShopCastData, AConversationACharacterCannotEndIsRefusedWhenTheTemplatesLoad) {
    CastRecords::DialogueEventTemplate event;
    event.startingNode = "Chat.Start";
    event.dialogueEndSpecialEvent = CastRecords::DialogueEndSpecialEvent::UnlockRequests;
    try {
        ShopCast::RefuseEndEventsACharacterCannotRun(event, "cast.json, talkingNpcs, Bee");
        FAIL() << "refused";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "cast.json, talkingNpcs, Bee: the conversation Chat.Start ends in UnlockRequests, which a "
                     "character's conversation cannot run");
    }
    event.dialogueEndSpecialEvent = CastRecords::DialogueEndSpecialEvent::Bounty;
    EXPECT_NO_THROW(ShopCast::RefuseEndEventsACharacterCannotRun(event, "cast.json"));
}
