#include <gtest/gtest.h>

#include <barrier>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/testing/HeadlessGame.h"
#include "qblib/Log/Debug.h"
#include "qblib/Log/QBLog.h"
#include "qblib/Log/QBThreadLogManager.h"
#include "qblib/QBCore.h"

using engine::LogType;

namespace {
class MockStats {};

struct LogFixture : ::testing::Test {
    engine::test::HeadlessGame game;
    void SetUp() override {
        QBCore::ResetBaseData();
        QBCore::LogDebug = true;
        QBThreadLogManager::ResetSingletonForTests();
        QBThreadLogManager::Message m;
        while (QBThreadLogManager::Messages().TryDequeue(m)) {
        }
        game.Start();
    }
};
}  // namespace

TEST_F(LogFixture, MainThreadLoggerWritesClassNameAndLevel) {
    engine::LogCapture log;
    QBLog<MockStats> logger;
    QB_DEV_LOG(logger.Info, "hello");
    QB_DEV_LOG(logger.Warning, "careful");
    QB_DEV_LOG(logger.Warning, 42);
    QB_DEV_LOG(logger.Error, "bad");
    QB_DEV_LOG(logger.Exception, std::runtime_error("boom"));
    QB_DEV_LOG(logger.Assert, false, "never shown");
    EXPECT_EQ(log.Lines(LogType::Log), (std::vector<std::string>{"MockStats - [INFO] - hello"}));
    EXPECT_EQ(log.Lines(LogType::Warning),
              (std::vector<std::string>{"MockStats - [WARNING] - careful", "MockStats - [WARNING] - 42"}));
    const auto errors = log.Lines(LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "MockStats - [ERROR] - bad");
    EXPECT_EQ(errors[1], "MockStats - [ERROR] - Exception msg:boom. Exception:std::runtime_error: boom");
}

TEST_F(LogFixture, DebugLinesFollowTheLogDebugSwitch) {
    engine::LogCapture log;
    QBLog<MockStats> logger;
    QB_DEV_LOG(logger.Debug, "first");
    QBCore::LogDebug = false;
    QB_DEV_LOG(logger.Debug, "second");
    QB_DEV_LOG(logger.Info, "still written");
    QBCore::LogDebug = true;
    const auto lines = log.Lines(LogType::Log);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(" MockStats - [DEBUG] - first"), std::string::npos);
    EXPECT_EQ(lines[0][2], '/') << "prefixed by the local date: " << lines[0];
    EXPECT_EQ(lines[1], "MockStats - [INFO] - still written");
}

TEST(LogSwitch, ReleaseBuildCallsVanishWithTheirArguments) {
    int evaluated = 0;
    auto sideEffect = [&] {
        ++evaluated;
        return std::string("x");
    };
    ENGINE_IF_BUILD(false, QB_DEV_LOG(QBLog<MockStats>().Info, sideEffect()));
    EXPECT_EQ(evaluated, 0);
    ENGINE_IF_BUILD(true, (void)sideEffect());
    EXPECT_EQ(evaluated, 1);
}

// A logger or Debug operation called other than through QB_DEV_LOG does not compile, so no log
// call can evaluate its arguments in a release build (LogReleaseBuildTest.cpp shows that the
// switch drops them there).
template <class L>
concept LoggerCallableDirectly = requires(const L& log, const std::string& text) { log.Debug(text); } ||
                                 requires(const L& log, const std::string& text) { log.Info(text); } ||
                                 requires(const L& log, const std::string& text) { log.Warning(text); } ||
                                 requires(const L& log) { log.Warning(42); } ||
                                 requires(const L& log, const std::string& text) { log.Error(text); } ||
                                 requires(const L& log, const std::exception& e) { log.Exception(e); } ||
                                 requires(const L& log) { log.Assert(false); } ||
                                 requires(const L& log, const std::string& text) { log.AssertFormat(false, text); } ||
                                 requires(const L& log, const std::string& text) { log.LogAssertion(text); };
template <class D>
concept DebugCallableDirectly = requires(const std::string& text) { D::Log(text); } ||
                                requires(const std::string& text) { D::LogWarning(text); } ||
                                requires(const std::string& text) { D::LogError(text); } ||
                                requires(const std::exception& e) { D::LogException(e); } ||
                                requires(const std::string& text) { D::LogFormat(text, 1); } ||
                                requires(const std::string& text) { D::LogWarningFormat(text); } ||
                                requires(const std::string& text) { D::LogErrorFormat(text); } ||
                                requires { D::Assert(false); } ||
                                requires(const std::string& text) { D::AssertFormat(false, text); } ||
                                requires(const engine::Vector3& v) { D::DrawRay(v, v); } ||
                                requires(const engine::Vector3& v) { D::DrawLine(v, v); };
static_assert(!LoggerCallableDirectly<QBLog<MockStats>>);
static_assert(!DebugCallableDirectly<Debug>);
static_assert(requires(const QBLog<MockStats>& log) { log.Info(qblog_detail::DevOnlyCall{}, "x"); },
              "the pass QB_DEV_LOG hands over opens the call");

TEST_F(LogFixture, WorkerThreadLinesAreQueuedAndDrainedOnTheNextFrame) {
    QBThreadLog<MockStats> threadLog;
    ASSERT_NE(QBThreadLogManager::Instance(), nullptr) << "created on the main thread first";
    std::thread worker([&] { threadLog.Error("disk full"); });
    worker.join();
    // The queue is process-wide: workers of other tests may still add lines, so look for ours.
    ASSERT_GE(QBThreadLogManager::Messages().Count(), 1u);
    engine::LogCapture log;
    EXPECT_FALSE(log.Contains("MockStats - disk full")) << "nothing is written before the drain";
    game.Step();
    EXPECT_TRUE(log.Contains("MockStats - disk full"));
}

TEST_F(LogFixture, QueuedLinesKeepEnqueueOrderPerThread) {
    auto* manager = QBThreadLogManager::Instance();
    constexpr int kThreads = 4, kLines = 200;
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int i = 0; i < kLines; ++i) manager->Info(std::to_string(t) + ":" + std::to_string(i));
        });
    for (auto& th : threads) th.join();
    std::vector<int> next(kThreads, 0);
    QBThreadLogManager::Message m;
    int count = 0;
    while (QBThreadLogManager::Messages().TryDequeue(m)) {
        const auto colon = m.first.find(':');
        const int t = std::stoi(m.first.substr(0, colon));
        EXPECT_EQ(std::stoi(m.first.substr(colon + 1)), next[t]++);
        EXPECT_EQ(m.second, QBThreadLogManager::LogLevel::INFO);
        ++count;
    }
    EXPECT_EQ(count, kThreads * kLines);
}

TEST_F(LogFixture, UnknownLevelStopsTheDrainAndKeepsWhatIsBehind) {
    engine::LogCapture log;
    auto* manager = QBThreadLogManager::Instance();
    QBThreadLogManager::Messages().Enqueue({"odd", static_cast<QBThreadLogManager::LogLevel>(4)});
    manager->Info("behind");
    game.Step();
    EXPECT_EQ(QBThreadLogManager::Messages().Count(), 1u);
    EXPECT_EQ(log.Lines(LogType::Error).size(), 1u) << "the frame reports the not-implemented error";
    game.Step();
    EXPECT_TRUE(QBThreadLogManager::Messages().IsEmpty());
}

TEST_F(LogFixture, ThreadLogQueuesNothingOnceTheCoreIsGone) {
    QBThreadLogManager::Instance();
    auto* manager = QBThreadLogManager::Instance();
    engine::DestroyImmediate(manager->gameObject());
    QBCore::IsDestroying = true;
    QBThreadLog<MockStats>().Info("late");
    EXPECT_TRUE(QBThreadLogManager::Messages().IsEmpty());
    QBCore::ResetBaseData();
}
