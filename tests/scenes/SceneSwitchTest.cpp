/*
 * Drives scene switching through a headless game and records the order in which scenes load.
 * SwitchFixture clears the static state of the switcher, the current scene and the timers, then
 * puts small builders in place of three game scenes. Each builder notes its address key and adds a
 * Boot component, which makes the scene current. The tests request switches, step frames and
 * compare the recorded loads, the current scene and the log.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/HeadlessGame.h"
#include "game/core/SceneSwitcherBehaviour.h"
#include "game/core/SceneUtility.h"
#include "game/core/TimerUtility.h"
#include "qblib/QBCore.h"
#include "scenes/GameScenes.h"
#include "support/LoggedErrors.h"

using S = SceneUtility::Scene;

namespace {
// Each scene's boot component reports its scene first thing.
class Boot : public engine::Component {
public:
    void Awake() override { SceneUtility::SetCurrentScene(); }
};

struct SwitchFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;  // first: it sees every line the test logs
    engine::test::HeadlessGame game;
    std::vector<std::string> loads;
    void SetUp() override {
        QBCore::ResetBaseData();
        SceneSwitcherBehaviour::ResetSingletonForTests();
        SceneSwitcherBehaviour::canActivate = false;
        SceneUtility::currentScene.reset();
        TimerUtility::ResetForTests();
        GameScenes::RegisterAll();
        // Registered after RegisterAll, so that these three keys lead to light builders instead of
        // the full scenes.
        for (S s : {S::MainMenu, S::ZedoRoda, S::CardGameIsland}) {
            engine::SceneManager::RegisterScene(SceneUtility::AddressKey(s), [this, s](engine::Scene&) {
                loads.push_back(SceneUtility::AddressKey(s));
                engine::GameObject::Create("Boot")->AddComponent<Boot>();
            });
        }
        // EmptyScene has no builder here, so this listener puts it in loads; the name filter keeps
        // the other three from being noted twice.
        engine::SceneManager::sceneLoaded().AddListener(
            [this](engine::Scene* scene, engine::LoadSceneMode) { if (scene->name() == "EmptyScene") loads.push_back("EmptyScene"); });
        game.Start();
    }
    void TearDown() override {
        loggedErrors.Verify();
        // The listener captures the fixture, so it has to go before the fixture is destroyed.
        engine::SceneManager::sceneLoaded().RemoveAllListeners();
        engine::SceneManager::ClearRegistry();
        SceneUtility::currentScene.reset();
        TimerUtility::ResetForTests();
    }
    void GoTo(S s) {
        SceneUtility::SwitchScene(s, true);
        game.Step(5);
    }
};
}  // namespace

TEST_F(SwitchFixture, ShopToIslandPassesThroughTheEmptySceneButNotFromTheMenu) {
    EXPECT_FALSE(SceneUtility::UseBeachAnimations()) << "no scene has reported itself yet";
    GoTo(S::MainMenu);
    GoTo(S::CardGameIsland);
    EXPECT_EQ(loads, (std::vector<std::string>{"mainMenu", "cardGameIsland"}));
    EXPECT_TRUE(SceneUtility::UseBeachAnimations());
    GoTo(S::ZedoRoda);
    GoTo(S::CardGameIsland);
    // The list grows over the whole test: island to shop and back adds EmptyScene before each of
    // the two.
    EXPECT_EQ(loads, (std::vector<std::string>{"mainMenu", "cardGameIsland", "EmptyScene", "zedoRoda", "EmptyScene",
                                               "cardGameIsland"}));
}

TEST_F(SwitchFixture, HeldSwitchWaitsForTheReleaseAndAnEarlyReleaseCounts) {
    GoTo(S::MainMenu);
    SceneUtility::SwitchScene(S::ZedoRoda, false);
    // Passing false holds the new scene back, so even twenty frames leave the menu current.
    game.Step(20);
    EXPECT_EQ(SceneUtility::currentScene, S::MainMenu) << "the old scene keeps running";
    SceneUtility::LetSceneActivate();
    game.Step(3);
    EXPECT_EQ(SceneUtility::currentScene, S::ZedoRoda);
    EXPECT_FALSE(SceneSwitcherBehaviour::canActivate);

    SceneUtility::SwitchScene(S::MainMenu, false);
    SceneUtility::LetSceneActivate();  // before the load has finished
    game.Step(3);
    EXPECT_EQ(SceneUtility::currentScene, S::MainMenu);
}

TEST_F(SwitchFixture, SwitchingDropsPendingTimersAndAnUnknownSceneIsReported) {
    bool fired = false;
    TimerUtility::AddTimer(0.5f, [&] { fired = true; });
    SceneUtility::SwitchScene(S::MainMenu, true);
    EXPECT_TRUE(TimerUtility::timers.empty());
    engine::LogCapture log;
    // The value 42 lies outside the registered scenes; the switch ends in a log line and leaves
    // the menu current.
    SceneUtility::SwitchScene(static_cast<S>(42), true);  // no such scene
    game.Step(3);
    EXPECT_TRUE(log.Contains("Scene not found! Address:42 Operation:"));
    EXPECT_EQ(SceneUtility::currentScene, S::MainMenu);
    EXPECT_FALSE(fired);
}

TEST(SceneUtility, UnknownActiveSceneNameIsAnError) {
    // No scene was loaded here, so the active one is called Test, which the lookup rejects with an
    // exception.
    engine::test::HeadlessGame game;
    try {
        SceneUtility::SetCurrentScene();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Scene name Test not known");
    }
}
