// The airline's open days and the island ticket's price.
#include <gtest/gtest.h>

#include "engine/testing/HeadlessGame.h"
#include "game/core/ManagerUtility.h"
#include "game/core/WeekManager.h"
#include "game/islandtrip/CgiAirlineManager.h"

namespace {

using engine::Decimal;

// With a median of 2.50 the two bounds are 7.50 and 50.00. Both bounds belong to the flat price of
// 50.00, so the comparison is strict on each side. A balance of 20.01 gives 22.51, which rounds to
// 22.50.
TEST(AirlineTicket, PriceIsTwentyMediansOrJustAboveABalanceBetweenThreeAndTwentyOfThem) {
    struct Case {
        const char* what;
        Decimal median, balance, price;
    };
    const Decimal m = Decimal::FromFloat(2.5f);
    const std::vector<Case> cases = {
        {"balance below three medians", m, Decimal(5), Decimal(50)},
        {"balance exactly three medians", m, Decimal::FromFloat(7.5f), Decimal(50)},
        {"balance between: balance plus a median", m, Decimal(20), Decimal::FromFloat(22.5f)},
        {"rounded to five cents", m, Decimal::FromFloat(20.01f), Decimal::FromFloat(22.5f)},
        {"balance exactly twenty medians", m, Decimal(50), Decimal(50)},
        {"balance above twenty medians", m, Decimal(900), Decimal(50)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CgiAirlineManager::TicketPrice(c.median, c.balance), c.price);
    }
}

TEST(AirlineTicket, TheShopOpensOnItsWeekdayFromTurnThirtyFiveOn) {
    engine::test::HeadlessGame game;
    auto& root = game.Spawn("Shop");
    root.AddComponent<ManagerUtility>();
    auto& week = root.AddComponent<WeekManager>();
    week.days.resize(7);
    week.months.resize(1);
    auto& airline = root.AddComponent<CgiAirlineManager>();
    game.Start();
    int opened = 0;
    for (int turn = 1; turn < 60; ++turn) {
        const bool open = airline.AirlineShopOpeningOnTurn(turn);
        // Checked both ways: a turn before 35 must be closed even on day index 0, and a later one
        // on another weekday too.
        EXPECT_EQ(open, turn >= 35 && week.GetDayIndex(turn) == 0) << turn;
        opened += open;
    }
    // Turns 35 to 59 are 25 days, so a seven-day week brings day index 0 round at least three
    // times; without this a calendar that never gave 0 would pass.
    EXPECT_GE(opened, 3);
}

}  // namespace
