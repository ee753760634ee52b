#include <gtest/gtest.h>

#include "engine/testing/HeadlessGame.h"
#include "game/core/LocalisationUtility.h"
#include "game/flow/GameTurnManager.h"
#include "game/core/WeekManager.h"
#include "support/LoggedErrors.h"

namespace {
struct WeekFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;  // first: it sees every line the test logs
    engine::test::HeadlessGame game;
    GameTurnManager* turns = nullptr;
    WeekManager* week = nullptr;
    void SetUp() override {
        LocalisationUtility::ResetForTests();
        LocalisationUtility::Initialize(
            "Key;English\n{dayNumber} of {monthName};{dayNumber} of {monthName}\nToday;Today\nDay;Day\nDays;Days\n"
            "Frostmonth;Frostmonth\n");
        auto& o = game.Spawn("Turns");
        turns = &o.AddComponent<GameTurnManager>();
        week = &o.AddComponent<WeekManager>();
        const char* names[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
        for (const char* n : names) week->days.push_back({n, "", WeekManager::DayTraffic::Low, false, false});
        for (int m = 0; m < 12; ++m) week->months.push_back({m == 0 ? "Frostmonth" : "Month" + std::to_string(m), "", 0});
        game.Start();
    }
    void TearDown() override {
        loggedErrors.Verify();
        LocalisationUtility::ResetForTests();
    }
};
}  // namespace

TEST_F(WeekFixture, WeekdayDayOfMonthAndMonthTable) {
    EXPECT_EQ(week->AdjustNegativeTurnNumbers(0), 336);
    EXPECT_EQ(week->GetDayIndex(0), 1);
    EXPECT_EQ(week->GetDayIndex(1), 2);
    EXPECT_EQ(week->GetDayIndex(6), 0);
    EXPECT_EQ(week->GetDayNumberInMonth(28), 28);
    EXPECT_EQ(week->GetDayNumberInMonth(29), 1);
    EXPECT_EQ(week->GetDayNumberInMonth(0), 28);
    EXPECT_EQ(&week->GetMonth(27), &week->months[0]);
    EXPECT_EQ(&week->GetMonth(28), &week->months[1]);
    EXPECT_EQ(&week->GetMonth(-1), &week->months[11]);
    EXPECT_EQ(week->GetMonthIndex(28 * 13), 13) << "not wrapped by the number of months";
    turns->currentTurn = 6;
    EXPECT_EQ(week->GetCurrentWeekNumber(), 2);
    EXPECT_EQ(week->GetWeekNumber(6), 1);
}

TEST_F(WeekFixture, DateAndDaysAgoTexts) {
    EXPECT_EQ(week->GetTurnString(1), "2nd of Frostmonth");
    turns->currentTurn = 10;
    EXPECT_EQ(week->GetTurnsAgoString(10), "Today");
    EXPECT_EQ(week->GetTurnsAgoString(9), "1 Day ago");
    EXPECT_EQ(week->GetTurnsAgoString(7), "3 Days ago");
    EXPECT_EQ(week->GetTurnsAgoString(11), "-1 Days ago");
}

TEST_F(WeekFixture, VisitorDayMarks) {
    turns->currentTurn = 4;
    const int index = week->SetDevevoVisitTurn(5);
    int marked = 0;
    for (auto& d : week->days) marked += d.devevoVisitDay;
    EXPECT_EQ(marked, 1);
    EXPECT_TRUE(week->days[static_cast<std::size_t>(index)].devevoVisitDay);
    EXPECT_TRUE(week->CheckIfDevevoVisiting(5));
    week->ForceDevevoToday();
    EXPECT_TRUE(week->GetToday().devevoVisitDay);
    EXPECT_FALSE(week->GetTomorrow().devevoVisitDay);
}
