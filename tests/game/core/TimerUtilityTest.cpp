#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/testing/HeadlessGame.h"
#include "game/core/ManagerUtility.h"
#include "game/core/PauseManager.h"
#include "game/core/TimerUtility.h"
#include "support/LoggedErrors.h"

using engine::test::HeadlessGame;

namespace {
// A scene with a manager root, the registry, a pause manager and the timer component.
struct TimerFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;  // first: it sees every line the test logs
    HeadlessGame game{0.1f};
    PauseManager* pause = nullptr;
    TimerUtility* timers = nullptr;
    std::vector<std::string> fired;

    void SetUp() override {
        TimerUtility::ResetForTests();
        ManagerUtility::staticManagers.clear();
        auto& root = game.Spawn("Managers");
        game.SpawnChild(root, "Registry").AddComponent<ManagerUtility>();
        pause = &game.SpawnChild(root, "Pause").AddComponent<PauseManager>();
        timers = &game.SpawnChild(root, "Timers").AddComponent<TimerUtility>();
        game.Step();
    }
    void TearDown() override {
        loggedErrors.Verify();
        TimerUtility::ResetForTests();
    }
    std::function<void()> Mark(std::string name) {
        return [this, name] { fired.push_back(name); };
    }
};
}  // namespace

TEST_F(TimerFixture, FiresInTheUpdateAfterItsTimeIsExceeded) {
    TimerUtility::AddTimer(0.25f, Mark("t"));
    game.Step(3);  // 0.3 s accrued: exceeded in the third update
    EXPECT_TRUE(fired.empty());
    game.Step();
    EXPECT_EQ(fired, (std::vector<std::string>{"t"}));
    EXPECT_TRUE(TimerUtility::timers.empty());
    game.Step(5);
    EXPECT_EQ(fired.size(), 1u) << "a timer never repeats";
}

TEST_F(TimerFixture, ZeroDelayFiresTwoUpdatesLaterAndSameFrameExpiriesKeepAddOrder) {
    TimerUtility::AddTimer(0.0f, Mark("b"));
    TimerUtility::AddTimer(0.0f, Mark("a"));
    game.Step();
    EXPECT_TRUE(fired.empty());
    game.Step();
    EXPECT_EQ(fired, (std::vector<std::string>{"b", "a"}));
}

TEST_F(TimerFixture, PauseHoldsOrdinaryTimersButNotRunOnPauseOnes) {
    pause->paused = true;
    TimerUtility::AddTimer(0.15f, Mark("normal"));
    TimerUtility::AddTimer(0.01f, Mark("onPause"), true);
    game.Step(10);
    EXPECT_EQ(fired, (std::vector<std::string>{"onPause"}));
    EXPECT_FLOAT_EQ(TimerUtility::timers.front()->timer, 0.0f) << "no time accrues while paused";
    pause->paused = false;
    game.Step(3);
    EXPECT_EQ(fired.back(), "normal");
}

TEST_F(TimerFixture, ExpiredTimerSkippedByThePauseFiresAfterResuming) {
    TimerUtility::AddTimer(0.05f, Mark("t"));
    game.Step();  // exceeded: queued
    pause->paused = true;
    game.Step(3);
    EXPECT_TRUE(fired.empty());
    pause->paused = false;
    game.Step();  // queued again by this advance
    EXPECT_TRUE(fired.empty());
    game.Step();
    EXPECT_EQ(fired, (std::vector<std::string>{"t"}));
}

TEST_F(TimerFixture, FailingActionIsDroppedWithoutStoppingTheOthers) {
    TimerUtility::AddTimer(0.0f, [] { throw std::runtime_error("bad"); });
    TimerUtility::AddTimer(0.0f, Mark("after"));
    game.Step(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"after"}));
    EXPECT_TRUE(TimerUtility::timers.empty()) << "the failed timer is removed, not retried";
}

TEST_F(TimerFixture, ClearTimersDropsPendingButNotAlreadyExpired) {
    TimerUtility::AddTimer(0.05f, Mark("expired"));
    TimerUtility::AddTimer(5.0f, Mark("pending"));
    game.Step();
    TimerUtility::ClearTimers();
    game.Step(100);
    EXPECT_EQ(fired, (std::vector<std::string>{"expired"}));
}

TEST_F(TimerFixture, TimerAddedByAnActionAccruesInTheSameUpdate) {
    TimerUtility::AddTimer(0.0f, [this] { TimerUtility::AddTimer(0.05f, Mark("chained")); });
    game.Step(2);  // the first fires in update 2 and adds the second, which accrues 0.1 there
    EXPECT_TRUE(fired.empty());
    game.Step();
    EXPECT_EQ(fired, (std::vector<std::string>{"chained"}));
}

TEST(TimerWithoutPauseManager, NeverWaitsForAPause) {
    TimerUtility::ResetForTests();
    ManagerUtility::staticManagers.clear();
    HeadlessGame game{0.1f};
    auto& root = game.Spawn("Managers");
    game.SpawnChild(root, "Registry").AddComponent<ManagerUtility>();
    auto& t = game.SpawnChild(root, "Timers").AddComponent<TimerUtility>();
    game.Start();
    EXPECT_FALSE(t.checkForPause);
    bool fired = false;
    TimerUtility::AddTimer(0.0f, [&] { fired = true; });
    game.Step(2);
    EXPECT_TRUE(fired);
    TimerUtility::ResetForTests();
}
