/*
 * Checks the path of an achievement from the table, through any waiting list, to the platform's
 * store. A counting store takes the real one's place, so the tests can see how many unlocks arrive
 * and which id came last. The table and the platform objects are shared across tests, which is why
 * the fixture resets them around each one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>

#include "engine/testing/HeadlessGame.h"
#include "publisher/AchievementTable.h"
#include "publisher/GooglePlayManager.h"
#include "qblib/Platforms/Achievements/QBPlatformAchievements.h"
#include "support/PublisherService.h"

namespace {

using C = AchievementUtility::AchievementCondition;

// A store that is ready at once and returns finished tasks, so any delay a test sees comes from
// the code in front of it.
class CountingAchievements : public IPlatformAchievements {
public:
    std::atomic<int> unlocks{0};
    std::string last;
    bool IsReady() override { return true; }
    engine::Task<QBAchievementInitResult> Init() override {
        return engine::Task<QBAchievementInitResult>::FromResult(QBAchievementInitResult::Success);
    }
    engine::Task<QBAchievementUnlockResult> UnlockAchievement(AchievementData data) override {
        ++unlocks;
        last = data.AchievementId;
        return engine::Task<QBAchievementUnlockResult>::FromResult(QBAchievementUnlockResult::Success);
    }
};

struct Achievements : ::testing::Test {
    engine::test::HeadlessGame game;
    std::shared_ptr<CountingAchievements> store = std::make_shared<CountingAchievements>();
    AchievementTable& table = AchievementTable::Instance();
    void SetUp() override {
        table.ResetForTests();
        game.Start();
        // The counting store goes in after the game has started and before any achievement is
        // completed.
        QBPlatformAchievements::Instance()->SetImplementationForTests(store);
    }
    void TearDown() override {
        table.ResetForTests();
        GooglePlayManager::ResetForTests();
        QBPlatformAchievements::ResetSingletonForTests();
    }
};

TEST_F(Achievements, NineteenRowsEachWithItsOwnStoreId) {
    ASSERT_EQ(table.achievements().size(), 19u);
    std::set<std::string> ids;
    for (const auto& a : table.achievements()) {
        EXPECT_EQ(a.googlePlayId.size(), 18u) << a.apiName;
        ids.insert(a.googlePlayId);
    }
    EXPECT_EQ(ids.size(), 19u);
    EXPECT_EQ(table.achievements()[18].condition, C::RankStreak);  // after the island's two
}

TEST_F(Achievements, ACompletionReachesTheStoreOncePerRun) {
    table.CompleteAchievement(C::MaxReputation);
    table.CompleteAchievement(C::MaxReputation);
    testsupport::PumpUntil(game, [&] { return store->unlocks > 0; }, 5.0);
    // The pump stops at the first unlock, so a few more frames give a wrongly repeated one time to
    // show up.
    game.Step(5);
    EXPECT_EQ(store->unlocks, 1);
    EXPECT_EQ(store->last, table.achievements()[13].googlePlayId);
    EXPECT_TRUE(table.achievements()[13].achieved);
}

TEST_F(Achievements, AnUnlockBeforeTheServiceIsUpWaitsForIt) {
    QBPlatformAchievements::Instance()->SetImplementationForTests(nullptr);
    table.CompleteAchievement(C::FailState);
    EXPECT_EQ(GooglePlayManager::pendingCount(), 1u);
    // The manager alone is not enough: with no implementation set, the unlock stays pending after
    // a frame and leaves only once the store is back.
    game.Spawn("Store").AddComponent<GooglePlayManager>();
    game.Step();
    EXPECT_EQ(GooglePlayManager::pendingCount(), 1u);
    QBPlatformAchievements::Instance()->SetImplementationForTests(store);
    testsupport::PumpUntil(game, [&] { return store->unlocks == 1; }, 5.0);
    EXPECT_EQ(store->unlocks, 1);
    EXPECT_EQ(GooglePlayManager::pendingCount(), 0u);
}

TEST_F(Achievements, TheDebugUnlockWalksTheTableAndStopsAtTheEnd) {
    // The table has 19 rows, so the last six of the 25 calls run past its end and must change
    // nothing.
    for (int i = 0; i < 25; ++i) table.DebugUnlockNextAchievement();
    for (const auto& a : table.achievements()) EXPECT_TRUE(a.achieved) << a.apiName;
    testsupport::PumpUntil(game, [&] { return store->unlocks == 19; }, 10.0);
    EXPECT_EQ(store->unlocks, 19);
}

}  // namespace
