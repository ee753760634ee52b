#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/HeadlessGame.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/SceneSwitcherBehaviour.h"
#include "qblib/QBCore.h"
#include "scenes/GameScenes.h"
#include "support/LoggedErrors.h"
#include "support/OffscreenWindow.h"
#include "support/ShopProcessState.h"
#include "support/TempFolder.h"
#include "support/TestOutput.h"

// The game's scenes outside the shop (the logos, the language choice, the main menu, the
// cutscenes), loaded through the registry over a fresh process state with the save file and the
// preferences in a folder of their own; stepped at 60 frames a second. Draw() swaps in an
// offscreen window at 1280 x 720 before a scene is loaded, for screenshots.
struct MenuSceneFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;  // first: it sees every line the test logs
    testsupport::TempFolder saves;
    engine::test::HeadlessGame game;
    std::unique_ptr<engine::SdlWindow> window;

    void SetUp() override {
        ResetProcessState();
        QBCore::ResetBaseData();
        SceneSwitcherBehaviour::ResetSingletonForTests();
        SceneSwitcherBehaviour::canActivate = false;
        GameScenes::RegisterAll();
        game.Start();
    }
    void TearDown() override {
        loggedErrors.Verify();
        engine::SceneManager::Reset();
        game.SetRenderSystem(nullptr);
        window.reset();
        ResetProcessState();
    }
    void ResetProcessState() {
        testsupport::ResetShopProcessState(saves.path());
        RandomUtility::ResetForTests(true, 1234);
        LocalisationUtility::SetLanguage(LocalisationUtility::Language::English);
    }
    void Draw() {
        window = testsupport::OffscreenWindow();
        game.SetRenderSystem(window.get());
    }
    // Builds the scene; its components' second pass runs in the next frame.
    void Load(const std::string& key) { engine::SceneManager::LoadScene(key); }
    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene()->name(); }
    template <class T>
    T* Get() {
        return ManagerUtility::GetManager<T>();
    }
    void Shoot(const std::string& name) {
        game.Step();
        std::string error;
        ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(testsupport::TestOutputPath(name), &error)) << error;
    }
    // Steps until the condition holds or the seconds run out; whether it holds.
    template <class F>
    bool StepUntil(F condition, float seconds = 10.0f) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !condition(); ++i) game.Step();
        return condition();
    }
};
