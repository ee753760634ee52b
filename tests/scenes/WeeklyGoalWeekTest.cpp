// A week of the harder mode in the real shop scene: the weekly goal offered, picked, met and
// rewarded, a rank letter every evening, and the week's tax charged once across a reload.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ConversationDriver.h"
#include "ShopMailSteps.h"
#include "ShopPlayer.h"
#include "ShopSceneFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/MailManager.h"
#include "game/events/ClaimDecorationButton.h"
#include "game/room/DecorationManager.h"
#include "game/events/GoalManager.h"
#include "game/events/GoalStreakUiHandler.h"
#include "game/events/SeasonGoalButton.h"
#include "game/events/WeeklyGoalCreator.h"
#include "game/flow/DayEventManager.h"
#include "game/flow/DoorClockManager.h"
#include "game/flow/TurnSummaryManager.h"
#include "game/core/WeekManager.h"
#include "game/room/RodedoveManager.h"
#include "game/events/BountyBoard.h"
#include "game/shop/CustomerManager.h"
#include "game/shop/RankingManager.h"
#include "game/shop/ReputationManager.h"
#include "game/shop/TaxManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/UIStateManager.h"

namespace {

using State = UIStateManager::UIStateType;
using GoalType = GoalManager::GoalType;
using TS = GameTurnManager::TurnState;

struct WeekJourney : ShopSceneFixture {
    ShopPlayer player{game};

    void SetUp() override {
        ShopSceneFixture::SetUp();
        SceneCommunicatorUtility::vuriVaZuzezEnabled = true;
    }
    GameTurnManager* Turns() { return Get<GameTurnManager>(); }
    UIStateManager* Ui() { return Get<UIStateManager>(); }
    // Steps until the condition holds, seeing to the talking visitors at the counter and to the
    // bird's conversations as they come, or the day never ends. The phone's requests and calls
    // are left out of these days: nobody answers it here.
    template <class F>
    float StepUntil(F done, float limit = 600.0f) {
        return player.StepUntilSeeingToTalkers([&] {
            DropThePhone();
            castscene::HearTheBirdIfReady(game);
            return done();
        }, limit);
    }
    // The first morning: the bird's first conversation in the room releases the clock; a few
    // seconds in, the mode's notice comes up once, and its continue button leads back to the room
    // (the scene has no notice screen of its own yet).
    void EnterTheRoom() {
        Ui()->SwitchState(State::RoomState);
        StepUntil([&] { return !Turns()->pauseTimeForTutorial; }, 10.0f);
        ASSERT_FALSE(Turns()->pauseTimeForTutorial);
        StepUntil([&] { return Ui()->GetCurrentState() == State::KoGTooltip; }, 10.0f);
        ASSERT_EQ(Ui()->GetCurrentState(), State::KoGTooltip);
        Ui()->SwitchState(State::RoomState);
        game.Step(2);
    }
    // The day to its evening; the door leads out to the summary, whose steps end with the rank
    // reveal and the Next button; Next starts the night and the next morning.
    void PlayTheDay() {
        LeaveOutTheVisitor();
        if (Turns()->turnState == TS::Morning) Get<DoorClockManager>()->ClockSelected();
        DropThePhone();
        StepUntil([&] { return Turns()->turnState == TS::Evening; });
        ASSERT_EQ(Turns()->turnState, TS::Evening) << "tutorial " << Turns()->pauseTimeForTutorial << " states "
                                                    << Turns()->pauseTimeForStates << " ui "
                                                    << static_cast<int>(Ui()->GetCurrentState()) << " timer " << Turns()->shopTimer << " customers "
                                                    << Get<CustomerManager>()->customersInStore.size() << " bird "
                                                    << Get<RodedoveManager>()->dialogueReady << " phone "
                                                    << Get<BountyBoard>()->phoneRinging << " day " << Turns()->currentTurn;
        game.StepSeconds(2.0f);
        engine::GameObject* door = engine::GameObject::Find("DoorCollider");
        ASSERT_TRUE(door);
        player.Tap(player.ScreenOf(*door));
        ASSERT_EQ(Ui()->GetCurrentState(), State::ShopExteriorState);
        auto* summary = Get<TurnSummaryManager>();
        StepUntil([&] { return summary->nextButton->activeSelf(); }, 20.0f);
        ASSERT_TRUE(summary->nextButton->activeSelf());
        CheckTodaysRank();
        game.Step(8);
        player.Tap(ShopPlayer::ScreenOfUi(*summary->nextButton));
        StepUntil([&] { return Ui()->GetCurrentState() == State::RoomState; }, 15.0f);
        ASSERT_EQ(Ui()->GetCurrentState(), State::RoomState);
        DropThePhone();
    }
    // The test stands in for the weekly visitor's talks (his offers and his reward), so his
    // visits are left out of the coming days.
    void LeaveOutTheVisitor() {
        for (auto& day : Get<WeekManager>()->days) day.devevoVisitDay = false;
    }
    void DropThePhone() {
        std::erase_if(Get<DayEventManager>()->dayEventSchedule, [](const auto& e) {
            return e.type == DayEventManager::DayEventType::PhoneBounties || e.type == DayEventManager::DayEventType::PhoneCall;
        });
    }
    // The letter shown is the one of today's recorded score; the streak follows the letters.
    void CheckTodaysRank() {
        auto* ranking = Get<RankingManager>();
        ASSERT_FALSE(ranking->turnRanks.empty());
        const auto& today = ranking->turnRanks.back();
        EXPECT_EQ(today->turnNumber, Turns()->currentTurn);
        const auto* bracket = ranking->GetBracket(today->score);
        ASSERT_TRUE(ranking->rankLetter->gameObject()->activeInHierarchy());
        EXPECT_EQ(ranking->rankLetter->sprite, bracket->rankLetterImage);
        if (bracket->rankLetter == "F") ++fDays;
        expectedStreak = bracket->rankLetter == "F" ? 0 : expectedStreak + 1;
        expectedLongest = std::max(expectedLongest, expectedStreak);
        EXPECT_EQ(ranking->CurrentPassingRankStreak(), expectedStreak);
        EXPECT_EQ(ranking->LongestPassingRankStreak(), expectedLongest);
        EXPECT_EQ(ranking->currentStreakText->text(),
                  std::to_string(expectedStreak) + (expectedStreak == 1 ? " Day" : " Days"));
    }
    // The visitor's goal offer ends his talk: the offers are made and their screen opens.
    WeeklyGoalCreator* OpenTheOffers() {
        auto* creator = Get<WeeklyGoalCreator>();
        creator->CreateSeasonGoals();
        Ui()->SwitchState(State::SelectSeasonGoalState);
        game.Step(8);
        return creator;
    }
    static MwButtons::SeasonGoalButton* Offer(int index) {
        for (auto* button : engine::GameObject::FindObjectsOfType<MwButtons::SeasonGoalButton>())
            if (button->seasonGoalIndex == index) return button;
        return nullptr;
    }
    // What the shop does for the goal's kind, through the shop's own calls.
    void WorkTowards(const GoalManager::WeeklyGoal& goal) {
        auto* inventory = Get<InventoryManager>();
        const engine::Decimal left = goal.goalAmount - goal.goalProgress;
        switch (goal.type) {
            case GoalType::Reputation: Get<ReputationManager>()->AddReputation(left.ToInt32()); break;
            case GoalType::Balance: inventory->AddBalance(left); break;
            case GoalType::CollectCards:
                for (int i = 0; i < left.ToInt32(); ++i)
                    inventory->AddCardToInventory(CardLibraryManager::GeneratePhysicalCard(
                                                      CardLibraryManager::GetReleasedCards().front(), Types::CardCondition::Used,
                                                      engine::Decimal(1), false, false, Turns()->currentTurn),
                                                  false, true);
                break;
            case GoalType::SellCardForX: {
                auto listing = std::make_shared<Types::CardStoreListing>();
                listing->card = CardLibraryManager::GeneratePhysicalCard(CardLibraryManager::GetReleasedCards().front(),
                                                                         Types::CardCondition::Used, engine::Decimal(1),
                                                                         false, false, Turns()->currentTurn);
                listing->price = goal.goalAmount;
                inventory->SellCard(listing);
                break;
            }
            default: FAIL() << "no offer of that kind without decorations";
        }
    }
    int fDays = 0;
    std::int32_t expectedStreak = 0, expectedLongest = 0;
};

}  // namespace

TEST_F(WeekJourney, AWeeklyGoalIsPickedMetAndRewardedEachDayIsRankedAndTheTaxIsChargedOnce) {
    LoadShop(0, false);
    // Every decoration already given, so the rewards are boosters.
    Get<DecorationManager>()->UnlockAllDecorations();
    auto* goals = Get<GoalManager>();
    auto* tax = Get<TaxManager>();
    auto* week = Get<WeekManager>();
    auto* inventory = Get<InventoryManager>();
    ASSERT_TRUE(tax->taxActive);
    ASSERT_NE(tax->currentTaxPeriod, nullptr);
    const std::int32_t taxDay = tax->currentTaxPeriod->turnDue;
    EXPECT_EQ(week->GetDayIndex(taxDay), TaxManager::taxDayIndex);
    EnterTheRoom();
    if (HasFatalFailure()) return;

    // Day 1: the visitor's offers, one picked with the mouse.
    auto* creator = OpenTheOffers();
    ASSERT_EQ(creator->potentialSeasonGoals.size(), 2u);
    const auto picked = creator->potentialSeasonGoals[0];
    ASSERT_GE(CardLibraryManager::GetReleasedSets().size(), 2u);
    EXPECT_NE(picked->boosterReward->set, creator->potentialSeasonGoals[1]->boosterReward->set)
        << "each booster reward from a set of its own";
    EXPECT_NE(creator->goalDescriptions[0]->text().find(picked->description), std::string::npos);
    player.Tap(ShopPlayer::ScreenOfUi(*Offer(0)->gameObject()));
    ASSERT_EQ(goals->currentWeeklyGoal, picked);
    EXPECT_EQ(picked->turnLimit, 1 + week->GetWeekLength());
    EXPECT_TRUE(week->CheckIfDevevoVisiting(picked->turnLimit)) << "the visitor comes on the due day";
    Ui()->SwitchState(State::RoomState);
    game.Step(2);
    EXPECT_TRUE(goals->seasonGoalUIParent->activeSelf()) << "the room shows the goal";
    EXPECT_EQ(goals->seasonGoalDescriptions[0]->text(), picked->description);
    PlayTheDay();

    // Day 2: the shop gets the goal done; 2 s later its bar ticks up and the goal is met, and
    // the visitor comes tomorrow with the reward.
    ASSERT_EQ(Turns()->currentTurn, 2);
    EXPECT_EQ(goals->seasonGoalTimes[0]->text(), std::to_string(picked->turnLimit - 2) + " Days");
    WorkTowards(*picked);
    StepUntil([&] { return picked->complete; }, 12.0f);
    ASSERT_TRUE(picked->complete);
    EXPECT_TRUE(goals->seasonGoalTick->activeSelf());
    EXPECT_FLOAT_EQ(goals->progressBars[0]->sizeDelta().x, goals->progressBarMaxWidths[0]->sizeDelta().x);
    EXPECT_TRUE(week->CheckIfDevevoVisiting(3));
    PlayTheDay();

    // Day 3: the reward talk ends on the claim screen; the booster opens at once, card by card.
    ASSERT_EQ(Turns()->currentTurn, 3);
    ASSERT_NE(picked->boosterReward, nullptr) << "no decoration to give: a booster";
    goals->SetBoosterUIForCollection(picked->boosterReward);
    Ui()->SwitchState(State::SelectDecorationState);
    game.Step(8);
    EXPECT_EQ(goals->decorationTitle->text(), picked->boosterReward->GetLocalisedName());
    player.Tap(ShopPlayer::ScreenOfUi(*goals->claimDecorationButton->gameObject()));
    ASSERT_EQ(Ui()->GetCurrentState(), State::OpenBoosterState);
    auto* mail = Get<MailManager>();
    game.StepSeconds(0.3f);
    player.Drag({640.0f, 420.0f}, {0.0f, -12.0f}, 12);
    StepUntil([&] { return mail->openingFromBooster; }, 3.0f);
    ASSERT_EQ(mail->renderedCards.size(), picked->boosterReward->cards.size());
    for (std::size_t i = 0; i < mail->renderedCards.size(); ++i) shopmail::TakeTheCard(player, *mail->renderedCards[i].Get());
    StepUntil([&] { return Ui()->GetCurrentState() == State::RoomState; }, 5.0f);
    for (const auto& copy : picked->boosterReward->cards) {
        const auto owned = inventory->GetPlayerCards();
        EXPECT_TRUE(std::any_of(owned.begin(), owned.end(), [&](const auto& c) { return c->Equals(copy); }))
            << copy->serialNumber;
    }

    // The next week's offers, picked with the controller: one goal met makes a streak of two.
    creator = OpenTheOffers();
    game.input().ConnectController();
    game.input().SetAxis(engine::ActionAxis::LeftStickHorizontal, 0.5f);
    game.Step(2);
    game.input().SetAxis(engine::ActionAxis::LeftStickHorizontal, 0.0f);
    game.StepSeconds(0.3f);
    ASSERT_TRUE(Get<ControllerManager>()->controllerActive);
    EXPECT_EQ(Get<ControllerManager>()->CurrentlyFocussedSelectable(), Offer(0));
    game.input().SetAxis(engine::ActionAxis::LeftStickHorizontal, 1.0f);
    game.Step(3);
    game.input().SetAxis(engine::ActionAxis::LeftStickHorizontal, 0.0f);
    game.StepSeconds(0.3f);
    EXPECT_EQ(Get<ControllerManager>()->CurrentlyFocussedSelectable(), Offer(1));
    player.ControllerPress(engine::ActionButton::SelectButton);
    const auto second = creator->potentialSeasonGoals[1];
    ASSERT_EQ(goals->currentWeeklyGoal, second);
    EXPECT_EQ(second->currentStreak, 2);
    Ui()->SwitchState(State::RoomState);
    game.Step(2);
    const auto* badge = goals->goalStreakUis[0].Get();
    EXPECT_TRUE(badge->lessThanParent->activeSelf());
    EXPECT_TRUE(badge->individualStreakObjects[0]->activeSelf());
    EXPECT_FALSE(badge->individualStreakObjects[1]->activeSelf());
    game.input().DisconnectController();
    game.Step(2);

    // The days up to the tax: each evening has its letter.
    while (Turns()->currentTurn < taxDay) {
        PlayTheDay();
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(Get<RankingManager>()->turnRanks.size(), static_cast<std::size_t>(taxDay - 1));

    // The due day: the morning's save holds the period still owed; 11 s in, the tax goes.
    const auto owed = tax->currentTaxPeriod;
    ASSERT_EQ(owed->turnDue, Turns()->currentTurn);
    const engine::Decimal before = inventory->GetBalance();
    const engine::Decimal expected = engine::Decimal::Max(engine::Decimal(0), before - owed->amount);
    game.StepSeconds(14.5f);
    EXPECT_EQ(inventory->GetBalance(), expected);
    EXPECT_EQ(tax->currentTaxPeriod->turnDue, taxDay + 7);

    // Continued from that morning's save, the day's tax is taken from the saved money once.
    LoadShop(0, true);
    inventory = Get<InventoryManager>();
    tax = Get<TaxManager>();
    ASSERT_EQ(Turns()->currentTurn, taxDay);
    EXPECT_EQ(inventory->GetBalance(), before) << "the save was written before the tax went";
    game.StepSeconds(14.5f);
    EXPECT_EQ(inventory->GetBalance(), expected);
    ASSERT_NE(tax->currentTaxPeriod, nullptr);
    EXPECT_EQ(tax->currentTaxPeriod->turnDue, taxDay + 7);
    EXPECT_EQ(Get<GoalManager>()->currentWeeklyGoal->currentStreak, 2) << "the goal came back with the slot";

    // The next morning's save holds the new period: continuing it charges nothing.
    Ui()->SwitchState(State::RoomState);
    PlayTheDay();
    const engine::Decimal nextMorning = Get<InventoryManager>()->GetBalance();
    LoadShop(0, true);
    game.StepSeconds(15.0f);
    EXPECT_EQ(Get<InventoryManager>()->GetBalance(), nextMorning);
    EXPECT_EQ(Get<TaxManager>()->currentTaxPeriod->turnDue, taxDay + 7);
}
