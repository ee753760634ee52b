/*
 * Runs the debug text manager inside a headless game that advances 0.25 s a step, and checks which
 * lines show, what they say and when they go. The fixture builds a scene of managers, a parent for
 * the lines and the manager under test, then steps once so that the pool exists. The environment,
 * the timers and the manager registry are static, so they are set before the scene starts, and the
 * environment and timers are put back afterwards.
 */
#include "devtools/DebugTextManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/ui/Text.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/PauseManager.h"
#include "game/core/TimerUtility.h"

namespace {

// Serves both as the template line and as the factory the manager calls for its copies, so the
// whole pool hangs under one parent and can be counted there.
engine::GameObject* Line(engine::GameObject* parent) {
    auto* line = engine::GameObject::CreateChild(parent, "Line");
    line->AddComponent<engine::Text>();
    return line;
}

struct DebugTextFixture : ::testing::Test {
    engine::test::HeadlessGame game{0.25f};
    DebugTextManager* debug = nullptr;
    engine::GameObject* lines = nullptr;

    // The environment has to be chosen before Start, because the pool is made as the scene starts
    // and only a Debug scene gets one.
    void Build(MwUtilities::EnvironmentUtility::Environment environment) {
        MwUtilities::EnvironmentUtility::environment = environment;
        TimerUtility::ResetForTests();
        ManagerUtility::staticManagers.clear();
        auto& root = game.Spawn("Managers");
        game.SpawnChild(root, "Registry").AddComponent<ManagerUtility>();
        game.SpawnChild(root, "Pause").AddComponent<PauseManager>();
        game.SpawnChild(root, "Timers").AddComponent<TimerUtility>();
        lines = &game.Spawn("Lines");
        debug = &game.Spawn("Debug").AddComponent<DebugTextManager>();
        debug->debugTextGO = Line(lines);
        debug->makeLine = Line;
        game.Start();
        game.Step();  // the pool is made when the scene starts
    }
    // Counts active children, the template included, so a full pool gives 101.
    int Shown() const {
        int n = 0;
        for (const auto& c : lines->children()) n += c->activeSelf() ? 1 : 0;
        return n;
    }
    void TearDown() override {
        MwUtilities::EnvironmentUtility::environment = MwUtilities::EnvironmentUtility::Environment::Release;
        TimerUtility::ResetForTests();
    }
};

}  // namespace

TEST_F(DebugTextFixture, ALineIsStampedWithTheSceneTimeAndHidesTwoSecondsLater) {
    Build(MwUtilities::EnvironmentUtility::Environment::Debug);
    while (debug->gameTime < 12.5f) game.Step();
    // Steps of 0.25 add up exactly in binary, so the clock lands on 12.5 itself.
    ASSERT_FLOAT_EQ(debug->gameTime, 12.5f);
    debug->SetText("Now rendering: Ziver");
    EXPECT_EQ(lines->children().size(), 101u);  // the template and its hundred copies
    ASSERT_EQ(Shown(), 1);
    EXPECT_EQ(lines->children().back()->GetComponent<engine::Text>()->text(), "12.50  Now rendering: Ziver");
    game.Step(8);  // 2 s
    EXPECT_EQ(Shown(), 1);
    // Two more steps leave room for the frame in which the timer fires.
    game.Step(2);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(DebugTextFixture, OnlyTheHundredAndOneLinesOfThePoolShowAtOnce) {
    Build(MwUtilities::EnvironmentUtility::Environment::Debug);
    for (int i = 0; i < 105; ++i) debug->SetText("line " + std::to_string(i));
    EXPECT_EQ(Shown(), 101);
    EXPECT_EQ(lines->children().front()->GetComponent<engine::Text>()->text(), "0.25  line 100");
}

TEST_F(DebugTextFixture, OutsideTheDebugEnvironmentNothingActs) {
    Build(MwUtilities::EnvironmentUtility::Environment::Release);
    game.Step(3);
    debug->SetText("hidden");
    game.Step();
    EXPECT_EQ(lines->children().size(), 1u);
    EXPECT_EQ(debug->gameTime, 0.0f);
    EXPECT_EQ(Shown(), 1);  // the template itself stays as the scene made it
}
