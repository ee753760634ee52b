#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/HeadlessGame.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/SceneUtility.h"
#include "game/core/TimerUtility.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/GameTurnManager.h"
#include "game/market/CardPriceManager.h"
#include "game/ui/ControlUtility.h"
#include "game/ui/UIStateManager.h"
#include "scenes/GameScenes.h"
#include "support/ShopProcessState.h"
#include "support/TempFolder.h"
#include "support/LoggedErrors.h"
#include "support/OffscreenWindow.h"

// The real shop scene, loaded through the scene registry over a fresh process state, with the
// save file in a folder of its own. Stepped at 30 frames a second.
struct ShopSceneFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;  // first: it sees every line the test logs
    testsupport::TempFolder saves;
    engine::test::HeadlessGame game{1.0f / 30.0f};
    // The window backend of a shop drawn into memory (LoadDrawnShop).
    std::unique_ptr<engine::SdlWindow> window;

    void SetUp() override { ResetProcessState(); }
    void TearDown() override {
        if (window) {
            game.SetRenderSystem(nullptr);
            window.reset();
        }
        loggedErrors.Verify();
        engine::SceneManager::Reset();
        ResetProcessState();
    }
    void ResetProcessState() {
        testsupport::ResetShopProcessState(saves.path());
        RandomUtility::ResetForTests(true, 1234);
    }
    // Loads the shop for the slot: a new game, or the slot's saved game.
    void LoadShop(int slot, bool continueGame) {
        SceneCommunicatorUtility::currentSaveIndex = slot;
        SceneCommunicatorUtility::continueGame = continueGame;
        GameScenes::RegisterAll();
        // The test's own empty scene ends its build before the shop replaces it.
        game.Start();
        engine::SceneManager::LoadScene("zedoRoda");
        game.Step(2);
    }
    // A new game's shop drawn into memory: in the room, its first morning's clock running, the
    // opening blackout faded.
    void LoadDrawnShop() {
        window = testsupport::OffscreenWindow();
        game.SetRenderSystem(window.get());
        LoadShop(0, false);
        Get<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState);
        Get<GameTurnManager>()->TogglePauseTimeForTutorial(false);
        game.StepSeconds(2.5f);
    }
    template <class T>
    T* Get() {
        return ManagerUtility::GetManager<T>();
    }
};
