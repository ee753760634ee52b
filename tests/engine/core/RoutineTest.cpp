#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessGame.h"

using engine::Routine;
using engine::test::HeadlessGame;

namespace {

class Runner : public engine::Component {
public:
    std::vector<std::string> events;
    engine::RoutineHandle handle;

    Routine Scaled(float s) {
        events.push_back("begin");
        co_await engine::WaitForSeconds(s);
        events.push_back("scaled");
    }
    Routine Real(float s) {
        co_await engine::WaitForSecondsRealtime(s);
        events.push_back("real");
    }
    Routine Inner() {
        events.push_back("inner-begin");
        co_await engine::NextFrame();
        co_await engine::NextFrame();
        events.push_back("inner-end");
    }
    Routine Outer() {
        events.push_back("outer-begin");
        co_await Inner();
        events.push_back("outer-end");
    }
    Routine Immediate() {
        events.push_back("immediate");
        co_return;
    }
    Routine OuterOfImmediate() {
        co_await Immediate();
        events.push_back("after-immediate");
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            events.push_back("frame" + std::to_string(engine::Time::frameCount()));
            co_await engine::NextFrame();
        }
    }
    Routine Throws() {
        co_await engine::NextFrame();
        throw std::runtime_error("routine failed");
    }
    Routine UntilFlag() {
        co_await engine::WaitUntil([this] { return flag; });
        events.push_back("flag");
    }
    Routine EndOfFrame() {
        co_await engine::WaitForEndOfFrame();
        events.push_back("eof" + std::to_string(engine::Time::frameCount()));
    }
    Routine AwaitsHandle() {
        co_await handle;
        events.push_back("handle-done");
    }
    void LateUpdate() override { events.push_back("late"); }
    bool flag = false;
};

struct RoutineFixture : ::testing::Test {
    HeadlessGame game;
    Runner* runner = nullptr;
    void SetUp() override {
        runner = &game.Spawn("R").AddComponent<Runner>();
        game.Step();
        runner->events.clear();
    }
    std::vector<std::string> Without(const std::string& skip) {
        std::vector<std::string> out;
        for (auto& e : runner->events)
            if (e != skip) out.push_back(e);
        return out;
    }
};

}  // namespace

TEST_F(RoutineFixture, RunsAtOnceUpToItsFirstWait) {
    runner->StartRoutine(runner->Scaled(0.5f));
    EXPECT_EQ(runner->events, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineFixture, ScaledWaitFollowsTimeScaleAndRealWaitDoesNot) {
    engine::Time::SetTimeScale(0.5f);
    runner->StartRoutine(runner->Scaled(0.5f));
    runner->StartRoutine(runner->Real(0.5f));
    game.StepSeconds(0.52f);
    EXPECT_EQ(Without("late"), (std::vector<std::string>{"begin", "real"}));
    game.StepSeconds(0.5f);
    EXPECT_EQ(Without("late"), (std::vector<std::string>{"begin", "real", "scaled"}));
}

TEST_F(RoutineFixture, ResumesAfterUpdateBeforeLateUpdate) {
    runner->StartRoutine(runner->Frames(3));
    runner->events.clear();
    game.Step();
    EXPECT_EQ(runner->events, (std::vector<std::string>{"frame2", "late"}));
}

TEST_F(RoutineFixture, NestedRoutineResumesTheOuterWhenItEnds) {
    runner->StartRoutine(runner->Outer());
    EXPECT_EQ(runner->events, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    game.Step(2);
    EXPECT_EQ(Without("late"), (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
    runner->events.clear();
    runner->StartRoutine(runner->OuterOfImmediate());
    EXPECT_EQ(runner->events, (std::vector<std::string>{"immediate", "after-immediate"}))
        << "an inner routine that never waits does not cost the outer a frame";
}

TEST_F(RoutineFixture, AwaitingAHandleWaitsForThatRoutine) {
    runner->handle = runner->StartRoutine(runner->Frames(2));
    runner->StartRoutine(runner->AwaitsHandle());
    game.Step();
    EXPECT_TRUE(runner->handle.IsRunning());
    game.Step();
    EXPECT_FALSE(runner->handle.IsRunning());
    EXPECT_EQ(runner->events.back(), "late");
    EXPECT_NE(std::find(runner->events.begin(), runner->events.end(), "handle-done"), runner->events.end());
}

TEST_F(RoutineFixture, StopsOnDisableDeactivateDestroyAndByRequest) {
    struct Case {
        const char* name;
        std::function<void(Runner&, engine::RoutineHandle&)> stop;
    };
    const Case cases[] = {
        {"disable", [](Runner& r, engine::RoutineHandle&) { r.SetEnabled(false); }},
        {"deactivate", [](Runner& r, engine::RoutineHandle&) { r.gameObject()->SetActive(false); }},
        {"destroy", [](Runner& r, engine::RoutineHandle&) { engine::Destroy(&r); }},
        {"StopRoutine", [](Runner& r, engine::RoutineHandle& h) { r.StopRoutine(h); }},
        {"StopAllRoutines", [](Runner& r, engine::RoutineHandle&) { r.StopAllRoutines(); }},
    };
    for (const auto& c : cases) {
        HeadlessGame g;
        auto& r = g.Spawn("R").AddComponent<Runner>();
        g.Step();
        auto h = r.StartRoutine(r.Scaled(0.1f));
        c.stop(r, h);
        EXPECT_FALSE(h.IsRunning()) << c.name;
        if (r.IsAlive()) {
            r.SetEnabled(true);
            r.gameObject()->SetActive(true);
            g.StepSeconds(0.3f);
            EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "scaled"), 0) << c.name;
        } else {
            g.StepSeconds(0.3f);
        }
        EXPECT_EQ(engine::RoutineScheduler::Instance().Count(), 0u) << c.name;
    }
}

TEST_F(RoutineFixture, FailureEndsOnlyThatRoutine) {
    engine::LogCapture log;
    auto failing = runner->StartRoutine(runner->Throws());
    auto other = runner->StartRoutine(runner->Frames(3));
    game.Step(3);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(log.Contains("routine failed"));
    EXPECT_EQ(std::count_if(runner->events.begin(), runner->events.end(),
                            [](auto& e) { return e.rfind("frame", 0) == 0; }),
              3);
}

TEST_F(RoutineFixture, WaitUntilAndEndOfFrame) {
    runner->StartRoutine(runner->UntilFlag());
    game.Step(2);
    EXPECT_EQ(std::count(runner->events.begin(), runner->events.end(), "flag"), 0);
    runner->flag = true;
    game.Step();
    EXPECT_EQ(std::count(runner->events.begin(), runner->events.end(), "flag"), 1);
    runner->events.clear();
    runner->StartRoutine(runner->EndOfFrame());
    game.Step();
    EXPECT_EQ(runner->events, (std::vector<std::string>{"late", "eof" + std::to_string(engine::Time::frameCount())}))
        << "an end-of-frame wait begun outside a frame resumes at the end of the next one";
}

TEST_F(RoutineFixture, CannotStartOnAnInactiveObject) {
    engine::LogCapture log;
    runner->gameObject()->SetActive(false);
    auto h = runner->StartRoutine(runner->Scaled(0.1f));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(runner->events.empty());
    EXPECT_EQ(log.Lines(engine::LogType::Error).size(), 1u);
}

namespace {
class Holder : public engine::Component {
public:
    Routine WaitOn(std::shared_ptr<int> value) {
        co_await engine::WaitUntil([value] { return *value > 0; });
        seen = *value;
    }
    int seen = 0;
};
}  // namespace

// A wait condition that captures shared state by value must keep exactly its own reference for
// as long as the routine waits, and release it once: compilers that destroy co_await temporaries
// twice fail this.
TEST(RoutineTemporaries, CapturedStateIsReleasedExactlyOnce) {
    HeadlessGame game;
    auto& h = game.Spawn("H").AddComponent<Holder>();
    game.Step();
    auto value = std::make_shared<int>(0);
    h.StartRoutine(h.WaitOn(value));
    game.Step(2);
    // Ours, the routine's parameter, the condition lambda and its copy in the wait.
    EXPECT_EQ(value.use_count(), 4);
    *value = 7;
    game.Step();
    EXPECT_EQ(h.seen, 7);
    EXPECT_EQ(value.use_count(), 1);
}

// Routines are kept by owner: stopping one owner's leaves the others' running, in start order,
// and routines that end leave the count as they end.
TEST(RoutineOwners, StoppingOneOwnerLeavesTheOthersRunning) {
    HeadlessGame game;
    Runner* runners[3];
    for (auto*& r : runners) r = &game.Spawn("R").AddComponent<Runner>();
    game.Step();
    for (Runner* r : runners) {
        for (int n = 1; n <= 4; ++n) r->StartRoutine(r->Frames(n));
        r->StartRoutine(r->Scaled(10.0f));
    }
    auto& scheduler = engine::RoutineScheduler::Instance();
    EXPECT_EQ(scheduler.Count(), 15u);
    runners[1]->gameObject()->SetActive(false);
    EXPECT_EQ(scheduler.Count(), 10u);
    const std::size_t before = runners[1]->events.size();
    game.Step();
    EXPECT_EQ(scheduler.Count(), 8u) << "the one-frame routines of the two others ended";
    game.Step(4);
    EXPECT_EQ(scheduler.Count(), 2u) << "only the long waits are left";
    EXPECT_EQ(runners[1]->events.size(), before);
    EXPECT_EQ(std::count(runners[0]->events.begin(), runners[0]->events.end(), "begin"), 1);
    EXPECT_EQ(runners[0]->events, runners[2]->events);
    engine::Destroy(runners[0]);
    game.Step();
    EXPECT_EQ(scheduler.Count(), 1u);
    game.StepSeconds(10.0f);
    EXPECT_EQ(std::count(runners[2]->events.begin(), runners[2]->events.end(), "scaled"), 1);
    EXPECT_EQ(scheduler.Count(), 0u);
}
