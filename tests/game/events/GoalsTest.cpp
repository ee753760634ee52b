// The weekly goal: the two offers, progress from the shop, the ticking bar, completion with the
// visitor's day, the streak badge and the goal in the save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../shop/ShopFloorFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/events/GoalManager.h"
#include "game/events/GoalStreakUiHandler.h"
#include "game/events/WeeklyGoalCreator.h"
#include "game/cards/BoosterUtility.h"
#include "game/core/MathUtilities.h"

namespace {

using engine::Decimal;
using GoalType = GoalManager::GoalType;
using Goal = GoalManager::WeeklyGoal;

// The fixture gives the goal manager one bar and one day text built here, so the tests can read
// the drawing straight from `bar` and `days`. The members are plain pointers that own nothing and
// are set afresh for each test.
struct GoalFixture : ShopFloorFixture {
    GoalManager* goals = nullptr;
    WeeklyGoalCreator* creator = nullptr;
    WeekManager* week = nullptr;
    engine::RectTransform* bar = nullptr;
    engine::Text* days = nullptr;

    void SetUp() override {
        ShopFloorFixture::SetUp();
        Open();
        goals = root->GetComponentInChildren<GoalManager>(true);
        creator = root->GetComponentInChildren<WeeklyGoalCreator>(true);
        week = root->GetComponentInChildren<WeekManager>(true);
        // Both keys have the value 1, so the streak factor leaves the goal amounts unscaled. The
        // ranges in the offers test rest on this: with another value here, 48.00 to 72.00 would
        // shift.
        creator->weeklyGoalStreakModifierCurve = engine::AnimationCurve({{1.0f, 1.0f}, {2.0f, 1.0f}});
        goals->timerMultiplierCurve = engine::AnimationCurve({{0.0f, 2.0f}, {3.0f, 2.0f}});
        auto& panel = game.Spawn("GoalPanel");
        panel.AddComponent<engine::RectTransform>();
        auto& track = engine::RectTransform::Create(panel, "Track");
        // The track's width of 350 is the full length of the bar. The widths expected in the tests
        // are fractions of it, so a change here must be carried into them.
        track.SetSizeDelta({350, 20});
        bar = &engine::RectTransform::Create(*track.gameObject(), "Bar");
        goals->progressBars = {bar};
        goals->progressBarMaxWidths = {&track};
        days = &game.SpawnChild(panel, "Days").AddComponent<engine::Text>();
        goals->seasonGoalTimes = {days};
        goals->seasonGoalUIParent = &panel;
    }
    // Hands the manager a goal due `daysToGo` turns from now and returns the same object, so a
    // test sees progress and completion on its own pointer. The due turn is worked out once, so a
    // test that needs a certain turn sets currentTurn first.
    std::shared_ptr<Goal> Set(GoalType type, const char* amount, std::int32_t daysToGo = 7) {
        auto goal = std::make_shared<Goal>();
        goal->type = type;
        goal->goalAmount = Price(amount);
        goal->turnLimit = turns->currentTurn + daysToGo;
        goals->SetWeeklyGoal(goal);
        return goal;
    }
    // Progress and its drawing, 2 s later, to the end of the bar's animation.
    void Progress(const char* amount, GoalType type) {
        goals->ProgressTowardsGoal(Price(amount), type);
        // Time must pass the delay before the wait below: that wait ends as soon as nothing
        // animates, which may also be so before the drawing has begun.
        game.StepSeconds(2.1f);
        StepUntil([&] { return !goals->CurrentlyAnimating(); }, 10.0f);
    }
};

}  // namespace

TEST_F(GoalFixture, ProgressCountsItsOwnKindAndASaleCountsOnlyWhenItReachesTheAmount) {
    auto goal = Set(GoalType::SellCardForX, "10.00");
    // Each sale is weighed alone against the amount. 9.95 falls short of 10.00 and is not added
    // up, so the later sale of 10.00 leaves a progress of 10.00, not 19.95.
    Progress("9.95", GoalType::SellCardForX);
    EXPECT_EQ(goal->goalProgress, Decimal(0)) << "a smaller sale does nothing";
    Progress("50.00", GoalType::Balance);
    EXPECT_EQ(goal->goalProgress, Decimal(0)) << "another kind";
    Progress("10.00", GoalType::SellCardForX);
    EXPECT_EQ(goal->goalProgress, Price("10.00"));
    EXPECT_TRUE(goal->complete);
    EXPECT_FLOAT_EQ(bar->sizeDelta().x, 350.0f) << "a met goal fills its bar";

    goal = Set(GoalType::Balance, "30.00");
    Progress("12.00", GoalType::Balance);
    // 12.00 of 30.00 is 0.4 of the track, or 140 of 350. The bar moves in ticks and need not stop
    // exactly there, so the tolerance is one tickStep as a share of fullBarValue, scaled to the
    // track, plus 1.
    EXPECT_NEAR(bar->sizeDelta().x, 350.0f * 0.4f, 350.0f * GoalManager::tickStep / GoalManager::fullBarValue + 1);
    EXPECT_FALSE(goal->complete);
    Progress("18.00", GoalType::Balance);
    EXPECT_TRUE(goal->complete);
    // 12.00 and 18.00 have already met the 30.00, so these 5.00 are dropped instead of raising the
    // progress to 35.00.
    Progress("5.00", GoalType::Balance);
    EXPECT_EQ(goal->goalProgress, Price("30.00")) << "a met goal takes no more";
}

// An amount of 0 (a small streak factor truncates to it) is reached at the first report; its
// bar fills without dividing by zero.
TEST_F(GoalFixture, AGoalOfNothingIsMetAtTheFirstProgress) {
    auto goal = Set(GoalType::Reputation, "0");
    // An amount of 0 counts as a proportion of 1 even before the first report; dividing progress
    // by amount would be 0 / 0 here.
    EXPECT_EQ(GoalManager::ProgressProportion(*goal), 1.0f);
    Progress("1", GoalType::Reputation);
    EXPECT_TRUE(goal->complete);
    EXPECT_FLOAT_EQ(bar->sizeDelta().x, 350.0f);
}

// Meeting the goal on the visitor's weekday less than three days before the due day keeps his
// visit; otherwise he comes tomorrow.
TEST_F(GoalFixture, MeetingTheGoalKeepsOrMovesTheVisitorsDay) {
    struct Case {
        std::int32_t daysToGo;
        bool onVisitorsDay;
        bool visitStays;
    };
    // Seen from turn 10, the cases are due on turns 12, 10, 13 and 12. On his weekday, two days or
    // none to go keep the visit today, while three move it to turn 11. The last case meets the
    // goal on another weekday, which gives turn 11 as well.
    for (const Case c : {Case{2, true, true}, Case{0, true, true}, Case{3, true, false}, Case{2, false, false}}) {
        turns->currentTurn = 10;
        auto goal = Set(GoalType::CollectCards, "1", c.daysToGo);
        // The last case skips this and carries on with the day left by the case before it, turn
        // 11's, so turn 10 is not the visitor's day there. The order of the cases therefore
        // matters.
        if (c.onVisitorsDay) goals->devevoDayIndex = week->SetDevevoVisitTurn(turns->currentTurn);
        const std::int32_t before = goals->DevevoDayIndex();
        goals->CompleteWeeklyGoal(true);
        const std::int32_t expected = c.visitStays ? before : week->GetDayIndex(turns->currentTurn + 1);
        EXPECT_EQ(goals->DevevoDayIndex(), expected) << c.daysToGo << " " << c.onVisitorsDay;
        EXPECT_TRUE(week->CheckIfDevevoVisiting(c.visitStays ? turns->currentTurn : turns->currentTurn + 1));
        EXPECT_FALSE(days->gameObject()->activeSelf()) << "a met goal shows no days left";
    }
}

TEST_F(GoalFixture, TheOffersScaleWithTheMedianCardAndTakeBoostersOfDifferentSetsWhileThereAreSome) {
    // One released set and no decoration to give: both rewards are boosters of the one set.
    turns->currentTurn = 3;
    // The offers are drawn at random, so twenty rounds are checked against ranges instead of one
    // round against fixed values.
    for (int round = 0; round < 20; ++round) {
        const auto offers = creator->CreateSeasonGoals();
        ASSERT_EQ(offers.size(), 2u);
        EXPECT_NE(offers[0]->type, offers[1]->type);
        for (const auto& o : offers) {
            EXPECT_NE(o->type, GoalType::BuyBoosters);
            EXPECT_NE(o->type, GoalType::SpendMoneyOnDecorations) << "no decorations left to give";
            // This check is fatal because the next line reads through the pointer.
            ASSERT_NE(o->boosterReward, nullptr);
            EXPECT_EQ(o->boosterReward->set->id, 0);
            EXPECT_EQ(o->turnLimit, 3 + week->GetWeekLength());
            EXPECT_EQ(o->currentStreak, 1);
            const Decimal amount = o->goalAmount;
            switch (o->type) {
                case GoalType::Balance:  // a x m x [12, 18] with a = 1, m = 4.00
                    EXPECT_GE(amount, Price("48.00"));
                    EXPECT_LE(amount, Price("72.00"));
                    EXPECT_EQ(MathUtilities::RoundToFiveCents(amount), amount);
                    break;
                case GoalType::CollectCards:
                    EXPECT_GE(amount, Decimal(15));
                    EXPECT_LE(amount, Decimal(24));
                    break;
                // With the median of 4.00 this range is four to six times the median card.
                case GoalType::SellCardForX:
                    EXPECT_GE(amount, Price("16.00"));
                    EXPECT_LE(amount, Price("24.00"));
                    break;
                // Boosters and decorations are ruled out above, so the kind left for this branch
                // is Reputation, counted in whole points.
                default:
                    EXPECT_GE(amount, Decimal(7));
                    EXPECT_LE(amount, Decimal(15));
            }
        }
    }
    // A met goal raises the next offers' streak.
    auto met = Set(GoalType::Reputation, "5");
    met->currentStreak = 3;
    met->complete = true;
    // The completed goal had a streak of 3, so the new offers carry 4. In the rounds above no goal
    // had been met, and the streak stayed at 1.
    EXPECT_EQ(creator->CreateSeasonGoals().front()->currentStreak, 4);
    creator->SelectGoal(1);
    EXPECT_EQ(goals->currentWeeklyGoal, creator->potentialSeasonGoals[1]);
    // The index counts from 0 and there are two offers, so 2 is the first one past the end; it
    // throws instead of being clamped to the last offer.
    EXPECT_THROW(creator->SelectGoal(2), std::out_of_range);
}

TEST(GoalTexts, EachKindFillsItsAmount) {
    // The localisation state is static, so it is cleared before loading and again at the end.
    // Otherwise the texts loaded here would still be there for tests that run later in the same
    // process.
    LocalisationUtility::ResetForTests();
    LocalisationUtility::Initialize(engine::File::ReadAllText(std::string(CARDSHOP_DATA_DIR) + "/localisation.csv"));
    struct Case {
        GoalType type;
        const char* amount;
        const char* text;
    };
    // Amounts of money are written with two decimals after the @, so 30.5 reads @30.50, while
    // counts such as 12 and 17 stay whole.
    for (const Case c : {Case{GoalType::Reputation, "12", "Gain 12 Reputation"}, Case{GoalType::Balance, "30.5", "Make @30.50"},
                         Case{GoalType::CollectCards, "17", "Gain 17 cards"},
                         Case{GoalType::SellCardForX, "9.95", "Sell a card for at least @9.95"},
                         Case{GoalType::SpendMoneyOnDecorations, "12", "Spend at least @12.00 on decorations"},
                         Case{GoalType::BuyBoosters, "3", "Buy 3 boosters"}})
        EXPECT_EQ(WeeklyGoalCreator::GetGoalDescription(c.type, Decimal::Parse(c.amount)), c.text);
    LocalisationUtility::ResetForTests();
}

TEST(GoalStreakBadge, ShowsPipsUpToFiveAndACountAbove) {
    engine::test::HeadlessGame game;
    auto& badge = game.Spawn("Badge").AddComponent<GoalStreakUiHandler>();
    auto& small = game.SpawnChild(*badge.gameObject(), "Pips");
    auto& large = game.SpawnChild(*badge.gameObject(), "Count");
    // The badge shows the streak less one, so four pips cover streaks of 2 to 5: 2 lights one pip
    // and 5 lights all four. 7 no longer fits and becomes the count x6, and 1 shows neither form.
    for (int k = 0; k < 4; ++k) badge.individualStreakObjects.emplace_back(&game.SpawnChild(small, "Pip"));
    badge.countText = &large.AddComponent<engine::Text>();
    badge.lessThanParent = &small;
    badge.moreThanParent = &large;
    struct Case {
        std::int32_t streak;
        bool pips, count;
        int pipsShown;
        const char* text;
    };
    for (const Case c : {Case{1, false, false, 0, ""}, Case{2, true, false, 1, ""}, Case{5, true, false, 4, ""},
                         Case{7, false, true, 0, "x6"}}) {
        // Cleared first, so that an expected empty text proves that the count was not written in
        // this case.
        badge.countText->SetText("");
        badge.RenderStreak(c.streak);
        EXPECT_EQ(small.activeSelf(), c.pips) << c.streak;
        EXPECT_EQ(large.activeSelf(), c.count) << c.streak;
        int shown = 0;
        for (const auto& pip : badge.individualStreakObjects) shown += pip->activeSelf() ? 1 : 0;
        // A pip's activeSelf is its own flag and does not tell whether its parent is shown, so the
        // number is compared only when the pips are on display.
        if (c.pips) EXPECT_EQ(shown, c.pipsShown) << c.streak;
        EXPECT_EQ(badge.countText->text(), c.text) << c.streak;
    }
}

// A saved goal comes back whole; a met one redraws its bar with one last tick and completes
// again without moving the visitor's day.
TEST_F(GoalFixture, TheSaveKeepsTheGoalAndAMetGoalReloadsWithoutMovingTheVisitor) {
    turns->currentTurn = 8;
    auto goal = Set(GoalType::CollectCards, "16");
    goal->currentStreak = 2;
    goal->boosterReward = BoosterUtility::CreateBooster(CardLibraryManager::GetReleasedSets().front());
    Progress("16", GoalType::CollectCards);
    ASSERT_TRUE(goal->complete);
    const auto dto = goals->GetWeeklyGoalDto();
    // The reward is a booster, and -1 in the saved form stands for no decoration.
    EXPECT_EQ(dto->decorationId, -1);

    goals->currentWeeklyGoal = nullptr;
    EXPECT_EQ(goals->GetWeeklyGoalDto(), nullptr);
    // Today is turn 8, so a completion that moved the visitor would bring him on turn 9. A visit
    // set for turn 12 makes such a move show in the last check.
    goals->devevoDayIndex = week->SetDevevoVisitTurn(12);
    goals->LoadWeeklyGoal(dto);
    goals->devevoDayIndex = week->SetDevevoVisitTurn(12);  // the loader restores the saved weekday
    const auto& loaded = goals->currentWeeklyGoal;
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->goalAmount, Decimal(16));
    EXPECT_EQ(loaded->goalProgress, Decimal(16));
    EXPECT_EQ(loaded->currentStreak, 2);
    EXPECT_EQ(loaded->description, "Gain 16 cards") << "written again in the current language";
    EXPECT_EQ(loaded->boosterReward, goal->boosterReward);
    EXPECT_TRUE(goals->CurrentlyAnimating());
    // The reloaded goal does not wait two seconds for its drawing: the bar animates straight after
    // the load, and 0.2 s is enough for the tick that is left.
    game.StepSeconds(0.2f);
    EXPECT_FALSE(goals->CurrentlyAnimating());
    EXPECT_FLOAT_EQ(bar->sizeDelta().x, 350.0f);
    EXPECT_EQ(goals->DevevoDayIndex(), week->GetDayIndex(12));
}
