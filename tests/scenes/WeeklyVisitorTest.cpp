// The weekly visitor through the shop's real loop, with the mouse: on his day he comes to the
// counter, a tap starts his talk, which ends on the two goal offers; a pick goes on with his
// goodbye. Once the goal is met he comes back the next day: his talk ends on the reward, the
// claimed booster opens, and his talk goes on with the next offers.
#include <gtest/gtest.h>

#include <string>

#include "CastSceneFixture.h"
#include "ShopMailSteps.h"
#include "ShopPlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Text.h"
#include "game/cards/CardBinderManager.h"
#include "game/cards/MailManager.h"
#include "game/events/BountyBoard.h"
#include "game/events/ClaimDecorationButton.h"
#include "game/events/GoalManager.h"
#include "game/events/SeasonGoalButton.h"
#include "game/events/WeeklyGoalCreator.h"
#include "game/flow/DayEventManager.h"
#include "game/core/WeekManager.h"
#include "game/room/DecorationManager.h"
#include "game/shop/CustomerManager.h"

using castscene::State;
using TS = GameTurnManager::TurnState;

namespace {

struct WeeklyVisitor : castscene::CastSceneFixture {
    ShopPlayer player{game};
    GameTurnManager* turns = nullptr;
    CustomerManager* customers = nullptr;
    UIStateManager* states = nullptr;
    GoalManager* goals = nullptr;
    WeeklyGoalCreator* offers = nullptr;

    void Open() {
        OpenShop();
        turns = Get<GameTurnManager>();
        customers = Get<CustomerManager>();
        states = Get<UIStateManager>();
        goals = Get<GoalManager>();
        offers = Get<WeeklyGoalCreator>();
        ui->SetTextSpeedRegular(-1.0f);
    }
    static bool IsTheVisitor(const CustomerManager::CustomerRef& c) {
        return c->npc && c->npc->name == "Devevo";
    }
    CustomerManager::CustomerRef AtTheCounter() const {
        for (const auto& c : customers->customersInStore)
            if (c->Routine() == Types::CustomerRoutine::WaitingToBeServed && !c->carryingCard && c->currentWaypoint &&
                c->currentWaypoint->category == Types::WaypointCategory::Checkout)
                return c;
        return nullptr;
    }
    // Steps on, hearing the bird out, answering the phone and seeing to every other talker at
    // the counter, until done() holds; false when the time runs out first.
    template <class F>
    bool StepUntil(F done, float limit = 600.0f) {
        for (float t = 0; t < limit; t += game.frameDelta()) {
            if (done()) return true;
            if (castscene::HearTheBirdIfReady(game)) continue;
            const auto counter = AtTheCounter();
            if (!counter || !IsTheVisitor(counter) || runner->isDialogueRunning()) testsupport::SeeToTalkers();
            game.Step();
        }
        return done();
    }
    // The rest of the day, then the night as the day's summary runs it and the next morning.
    void NextDay() {
        ASSERT_TRUE(StepUntil([&] { return turns->turnState == TS::Evening; }, 900.0f));
        Get<BountyBoard>()->EndDay();
        turns->StartNewTurn(true);
        Get<DayEventManager>()->CreateEventsForDay(turns->currentTurn);
        turns->StartTurnInRoom(0.0f);
        states->SwitchState(State::RoomState);
    }
    // Waits for him at the counter and taps him, as the player would.
    CustomerDialogue* TapTheVisitor() {
        const bool came = StepUntil([&] {
            const auto c = AtTheCounter();
            return c && IsTheVisitor(c) && states->GetCurrentState() == State::RoomState && !runner->isDialogueRunning();
        });
        EXPECT_TRUE(came) << "day " << turns->currentTurn;
        if (!came) return nullptr;
        const auto visitor = AtTheCounter();
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(visitor->Model()->transform()->position() +
                                                                              engine::Vector3(0, 0.8f, 0));
        player.Tap({p.x, p.y});
        EXPECT_TRUE(runner->isDialogueRunning()) << "the tap starts his talk";
        return runner->currentCustomer.Get();
    }
    static MwButtons::SeasonGoalButton* Offer(int index) {
        for (auto* button : engine::GameObject::FindObjectsOfType<MwButtons::SeasonGoalButton>())
            if (button->seasonGoalIndex == index) return button;
        return nullptr;
    }
    // On the offer screen, the offer taken with a tap; his talk goes on with his goodbye.
    std::shared_ptr<GoalManager::WeeklyGoal> PickOffer(int index, CustomerDialogue* his) {
        EXPECT_EQ(states->GetCurrentState(), State::SelectSeasonGoalState);
        EXPECT_EQ(offers->customerToReturnTo.Get(), his);
        EXPECT_EQ(offers->potentialSeasonGoals.size(), 2u);
        if (offers->potentialSeasonGoals.size() != 2u) return nullptr;
        const auto offer = offers->potentialSeasonGoals[static_cast<std::size_t>(index)];
        game.Step(8);
        player.Tap(ShopPlayer::ScreenOfUi(*Offer(index)->gameObject()));
        EXPECT_EQ(goals->currentWeeklyGoal, offer);
        EXPECT_TRUE(runner->isDialogueRunning());
        EXPECT_EQ(runner->currentNodeName(), "DevevoTags");
        Finish();
        EXPECT_EQ(states->GetCurrentState(), State::RoomState);
        return offer;
    }
};

}  // namespace

TEST_F(WeeklyVisitor, HisTalkLeadsToTheOffersAPickGoesOnWithItAndTheNextVisitClaimsTheReward) {
    Open();
    auto* week = Get<WeekManager>();
    // Past his first visit: the room can be decorated, and he comes tomorrow.
    Get<DecorationManager>()->decorationsUnlocked = true;
    // Every decoration already given, so his rewards are boosters.
    Get<DecorationManager>()->UnlockAllDecorations();
    week->SetDevevoVisitTurn(turns->currentTurn + 1);
    NextDay();
    ASSERT_EQ(turns->currentTurn, 2);

    // Day 2: no goal yet, so his talk is the one that sets one, and it ends on the offers.
    CustomerDialogue* his = TapTheVisitor();
    ASSERT_TRUE(his);
    EXPECT_EQ(runner->currentNodeName(), "DevevoGoalFailed.Start");
    const auto visitor = his->GetCustomer();
    Finish();
    const auto picked = PickOffer(0, his);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->currentStreak, 1);
    EXPECT_EQ(visitor->GetGoal()->goalType, Types::WaypointGoalType::LeavingStore) << "served once his talk is over";

    // The goal is met the same day: he comes back tomorrow.
    goals->ProgressTowardsGoal(picked->goalAmount, picked->type);
    ASSERT_TRUE(StepUntil([&] { return picked->complete; }, 15.0f));
    EXPECT_TRUE(week->CheckIfDevevoVisiting(turns->currentTurn + 1));
    NextDay();

    // Day 3: his talk ends on the reward; no decoration is left to give, so it is a booster.
    his = TapTheVisitor();
    ASSERT_TRUE(his);
    EXPECT_EQ(runner->currentNodeName(), "DevevoGoalComplete.Start");
    Finish();
    ASSERT_EQ(states->GetCurrentState(), State::SelectDecorationState);
    ASSERT_TRUE(picked->boosterReward);
    EXPECT_EQ(goals->claimDecorationButton->customerToReturnTo.Get(), his);
    EXPECT_EQ(goals->claimDecorationButton->booster, picked->boosterReward);
    EXPECT_EQ(goals->decorationTitle->text(), picked->boosterReward->GetLocalisedName());
    EXPECT_FALSE(runner->isDialogueRunning());

    // The claim opens the booster; back in the room his talk goes on.
    game.Step(8);
    player.Tap(ShopPlayer::ScreenOfUi(*goals->claimDecorationButton->gameObject()));
    ASSERT_EQ(states->GetCurrentState(), State::OpenBoosterState);
    auto* mail = Get<MailManager>();
    game.StepSeconds(0.3f);
    player.Drag({640.0f, 420.0f}, {0.0f, -12.0f}, 12);
    player.StepUntil([&] { return mail->openingFromBooster; }, 3.0f);
    ASSERT_EQ(mail->renderedCards.size(), picked->boosterReward->cards.size());
    for (const auto& card : mail->renderedCards) shopmail::TakeTheCard(player, *card.Get());
    player.StepUntil([&] { return runner->isDialogueRunning(); }, 5.0f);
    ASSERT_TRUE(runner->isDialogueRunning());
    EXPECT_EQ(runner->currentCustomer.Get(), his);
    EXPECT_EQ(runner->currentNodeName(), "DevevoSelectSeasonReward.Start");

    // It ends on the next offers, one goal met making a streak of two.
    Finish();
    const auto next = PickOffer(1, his);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->currentStreak, 2);
}

// Screenshots: he waits at the checkout with the binder out on the counter beside him, and his
// talk on the dialogue screen.
TEST_F(WeeklyVisitor, ScreenshotsOfHimAtTheCounterAndOfHisTalk) {
    UseWindow();
    Open();
    Get<DecorationManager>()->decorationsUnlocked = true;
    Get<CardBinderManager>()->SetBinderUnlocked(true);
    Get<WeekManager>()->SetDevevoVisitTurn(turns->currentTurn + 1);
    NextDay();
    ASSERT_TRUE(StepUntil([&] {
        const auto c = AtTheCounter();
        return c && IsTheVisitor(c) && states->GetCurrentState() == State::RoomState;
    }));
    game.StepSeconds(0.5f);
    std::string error;
    ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(dialoguescene::OutputPath("weekly_visitor_counter.png"), &error))
        << error;
    ASSERT_TRUE(TapTheVisitor());
    game.StepSeconds(0.5f);
    ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(dialoguescene::OutputPath("weekly_visitor_talk.png"), &error))
        << error;
    Finish();
}
