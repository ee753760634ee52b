#pragma once
#include <gtest/gtest.h>

#include "engine/testing/HeadlessGame.h"
#include "game/core/IslandSceneControls.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneUtility.h"
#include "game/core/TimerUtility.h"
#include "game/flow/GameStateManager.h"
#include "game/room/AudioManager.h"
#include "game/core/CutsceneSceneControls.h"
#include "game/ui/ControlUtility.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/RoomFocusManager.h"
#include "support/LoggedErrors.h"

// The island scene's manager as the UI framework sees it.
struct FakeIslandManager : engine::Component, IslandSceneControls {
    bool paused = false;
    int controllerStateUpdates = 0;
    bool IslandPaused() const override { return paused; }
    void UpdateControllerState() override { ++controllerStateUpdates; }
    bool battleOutro = false;
    bool PlayingBattleOutroDialogue() const override { return battleOutro; }
    void PauseMenuClosed() override { paused = false; }
    void ReturnToShop() override {}
};

// The cutscene scene's manager as the UI framework sees it.
struct FakeCutsceneManager : engine::Component, CutsceneSceneControls {
    bool paused = false;
    bool CutscenePaused() const override { return paused; }
};

// A scene with the managers that buttons and room objects look up, stepped at 10 ms a frame
// unless the test asks for another frame length.
// Spawn the elements under test, then call Begin().
struct UiSceneFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;  // first: it sees every line the test logs
    engine::test::HeadlessGame game{0.01f};
    engine::GameObject* managers = nullptr;
    InputManager* input = nullptr;
    CursorManager* cursor = nullptr;
    ControllerManager* controller = nullptr;
    FakeIslandManager* island = nullptr;
    FakeCutsceneManager* cutscene = nullptr;

    UiSceneFixture() = default;
    // The same scene stepped at another frame length.
    explicit UiSceneFixture(float frameDelta) : game(frameDelta) {}

    void SetUp() override {
        ControlUtility::ResetForTests();
        TimerUtility::ResetForTests();
        GameStateManager::gameState = GameStateManager::GameState::Gameplay;
        SceneUtility::currentScene = SceneUtility::Scene::ZedoRoda;
        managers = &game.Spawn("Managers");
        input = &managers->AddComponent<InputManager>();
        cursor = &managers->AddComponent<CursorManager>();
        controller = &managers->AddComponent<ControllerManager>();
        island = &managers->AddComponent<FakeIslandManager>();
        cutscene = &managers->AddComponent<FakeCutsceneManager>();
        managers->AddComponent<AudioManager>();
        managers->AddComponent<RoomFocusManager>();
        managers->AddComponent<TimerUtility>();
        game.SpawnChild(*managers, "Registry").AddComponent<ManagerUtility>();
    }
    void TearDown() override {
        loggedErrors.Verify();
        ControlUtility::ResetForTests();
        TimerUtility::ResetForTests();
        GameStateManager::ResetForTests();
        SceneUtility::currentScene.reset();
        ManagerUtility::staticManagers.clear();
    }
    void Begin() {
        game.Start();
        game.Step();
    }
    // Presses the left mouse button for the given frames and lets go; the release is in the
    // snapshot that the next frame's readers see.
    void Click(int frames = 1) {
        game.input().SetMouseButton(0, true);
        game.Step(frames);
        game.input().SetMouseButton(0, false);
        game.Step();
    }
};
