#include <algorithm>
#include <thread>

#include "engine/core/Log.h"

#include "tests/qblib/PlatformServicesFixture.h"

namespace {
using AchievementsStatsTest = PlatformServicesFixture;

// The thread-log lines the manager has written to the engine log, in order, without its prefix.
std::vector<std::string> ThreadLines(const engine::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& e : log.Entries()) {
        const auto at = e.text.find("QBThreadLogManager - [");
        if (at == std::string::npos) continue;
        out.push_back(e.text.substr(e.text.find("] - ", at) + 4));
    }
    return out;
}
bool HasLine(const std::vector<std::string>& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}
bool HasLineContaining(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// An implementation whose start the test lets through.
class GatedAchievements : public IPlatformAchievements {
public:
    bool IsReady() override { return ready; }
    engine::Task<QBAchievementInitResult> Init() override {
        return engine::Task<QBAchievementInitResult>::FromResult(QBAchievementInitResult::Success);
    }
    engine::Task<QBAchievementUnlockResult> UnlockAchievement(AchievementData) override {
        return engine::Task<QBAchievementUnlockResult>::FromResult(QBAchievementUnlockResult::Success);
    }
    std::atomic<bool> ready{false};
};
}  // namespace

TEST_F(AchievementsStatsTest, UnlockBeforeTheImplementationIsReadyFails) {
    QBPlatformAchievements* a = QBPlatformAchievements::Instance();
    // The mock's start runs on a worker: let it finish before the mock is replaced and freed.
    ASSERT_TRUE(StepUntil([&] { return a->IsReady(); }));
    a->SetImplementationForTests(std::make_shared<GatedAchievements>());
    engine::LogCapture log;
    std::optional<QBAchievementUnlockResult> result;
    a->UnlockAchievement<int>(7, AchievementData("first_sale", 1, 2, 3), [&](int state, QBAchievementUnlockResult r) {
        EXPECT_EQ(state, 7);
        result = r;
    });
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, QBAchievementUnlockResult::Failure);
    // Worker lines reach the log when the main thread drains them, possibly after the callback.
    StepUntil([&] { return HasLineContaining(ThreadLines(log), "Implementation is not ready yet! Verify now!"); });
    const auto lines = ThreadLines(log);
    EXPECT_TRUE(HasLineContaining(lines, "QBPlatformAchievements - UnlockAchievementAsync Exception - e:"));
    EXPECT_TRUE(HasLineContaining(lines, "Implementation is not ready yet! Verify now!"));
}

TEST_F(AchievementsStatsTest, UnlockAfterStartSucceedsThroughTheMock) {
    engine::LogCapture log;
    QBPlatformAchievements* a = QBPlatformAchievements::Instance();
    ASSERT_TRUE(StepUntil([&] { return a->IsReady(); }));
    // The start's own lines may still be on their way from the worker: wait for its last one.
    StepUntil([&] { return HasLine(ThreadLines(log), "QBPlatformAchievements - InitAchievementsAsync Success"); });
    const auto start = ThreadLines(log);
    EXPECT_TRUE(HasLine(start, "QBPlatformAchievements - InitAchievementsAsync call"));
    EXPECT_TRUE(HasLine(start, "MockAchievements - MOCK - Should init Achievements"));
    std::optional<QBAchievementUnlockResult> result;
    const AchievementData data("first_sale", -5, 2, 3);
    log.Clear();
    a->UnlockAchievement<std::string>("s", data, [&](std::string, QBAchievementUnlockResult r) { result = r; });
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, QBAchievementUnlockResult::Success);
    StepUntil([&] { return ThreadLines(log).size() >= 2; });
    EXPECT_EQ(ThreadLines(log),
              (std::vector<std::string>{"MockAchievements - MOCK - Should unlock achievement:AchievementData "
                                        "AchievementId:first_sale StadiaAchievementId:-5 Ps4AchievementId:2 Ps5AchievementId:3",
                                        "QBPlatformAchievements - UnlockAchievementAsync Success"}));
}

TEST_F(AchievementsStatsTest, StatsOnlyForValidIdsAndTheValueMayBeAbsent) {
    QBCore::Instance()->QbLibConfig.ValidStats = std::vector<std::string>{"cards_sold"};
    QBPlatformStats* s = QBPlatformStats::Instance();
    ASSERT_TRUE(StepUntil([&] { return s->IsReady(); }));
    engine::LogCapture log;

    std::vector<QBStatsUpdateResult> results;
    auto done = [&](int, QBStatsUpdateResult r) { results.push_back(r); };
    s->UpdateStats<int>(0, StatsData("days_played"), 4, done);
    ASSERT_TRUE(StepUntil([&] { return results.size() == 1; }));
    EXPECT_EQ(results[0], QBStatsUpdateResult::Failure);
    StepUntil([&] { return HasLineContaining(ThreadLines(log), "Stats not in the list of the valid stats!"); });
    EXPECT_TRUE(HasLineContaining(ThreadLines(log),
                                  "Stats not in the list of the valid stats! StatsData:StatsData StatsId:days_played"));

    s->UpdateStats<int>(0, StatsData("cards_sold"), std::nullopt, done);
    ASSERT_TRUE(StepUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(results[1], QBStatsUpdateResult::Success);
    StepUntil([&] { return HasLine(ThreadLines(log), "QBPlatformStats - UpdateStatsAsync Success"); });
    const auto lines = ThreadLines(log);
    EXPECT_TRUE(HasLine(lines, "MockStats - MOCK - Should update player stats:StatsData StatsId:cards_sold newValue:"));
    EXPECT_TRUE(HasLine(lines, "QBPlatformStats - UpdateStatsAsync Success"));
}

TEST_F(AchievementsStatsTest, AThreadWithoutAQueueGetsFailureAtOnce) {
    QBPlatformAchievements* a = QBPlatformAchievements::Instance();
    QBPlatformStats* s = QBPlatformStats::Instance();
    std::vector<int> got;
    std::thread([&] {
        a->UnlockAchievement<int>(1, AchievementData("x", 0, 0, 0), [&](int st, QBAchievementUnlockResult r) {
            if (r == QBAchievementUnlockResult::Failure) got.push_back(st);
        });
        s->UpdateStats<int>(2, StatsData("x"), 1, [&](int st, QBStatsUpdateResult r) {
            if (r == QBStatsUpdateResult::Failure) got.push_back(st);
        });
    }).join();
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
}
