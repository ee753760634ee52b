/*
 * Runs one manager through a table of days on both sides of each limit: from 4 days on, 10
 * reputation or 7 sold cards are enough and reputation goes before cards, while a legendary card
 * needs no wait.
 */
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "engine/testing/HeadlessGame.h"
#include "game/room/BeachSceneManager.h"

namespace {
using Type = BeachSceneManager::BeachSceneType;
}

TEST(BeachNight, TheNightsKindFollowsTodaysCountersAndTheDaysSinceTheLast) {
    engine::test::HeadlessGame game;
    auto& beach = game.Spawn("Beach").AddComponent<BeachSceneManager>();
    // Legendary today, reputation gained, cards sold, days since the last beach night -> tonight.
    const std::tuple<bool, int, int, int, std::optional<Type>> cases[] = {
        {false, 10, 0, 4, Type::GainRep},        {false, 9, 0, 4, std::nullopt},
        {false, 9, 7, 4, Type::SoldCards},       {false, 9, 6, 4, std::nullopt},
        {false, 10, 7, 4, Type::GainRep},        {true, 0, 0, 1, Type::GainLegendary},
        {false, 30, 30, 3, std::nullopt},        {true, 30, 30, 0, Type::GainLegendary},
    };
    for (const auto& [legendary, rep, sold, days, tonight] : cases) {
        // The reset adds the new day itself, so the count starts one short: 3 becomes 4, and for
        // the row with 0 days it starts at -1.
        beach.daysSinceBeachScene = days - 1;
        beach.ResetForDay();
        EXPECT_EQ(beach.daysSinceBeachScene, days);
        EXPECT_EQ(beach.BeachSceneTriggeredToday(), std::nullopt) << "a new day counts nothing yet";
        if (legendary) beach.GainedLegendary();
        // Two calls show that gains add up: 10 arrives as 5 and 5, and 9 as 4 and 5.
        beach.RepGained(rep / 2);
        beach.RepGained(rep - rep / 2);
        for (int i = 0; i < sold; ++i) beach.CardsSold(1);
        EXPECT_EQ(beach.BeachSceneTriggeredToday(), tonight)
            << "legendary " << legendary << ", rep " << rep << ", sold " << sold << ", days " << days;
    }
}
