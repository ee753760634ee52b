#pragma once
#include <cstdlib>
#include <memory>
#include <string>

#include "../support/ShopProcessState.h"
#include "engine/core/SceneManager.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/testing/HeadlessGame.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/flow/GameTurnManager.h"
#include "game/ui/ScreenBlackoutManager.h"
#include "game/ui/UIStateManager.h"
#include "scenes/GameScenes.h"

namespace testsupport {

// The real shop scene of a new game over a fresh process state, drawn into memory by a window
// backend with the given options: loaded, in the room, its first morning's clock running.
class DrawnShop {
public:
    DrawnShop(const std::string& saveFolder, engine::SdlWindow::Options options, float frameDelta) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        options.offscreen = true;
        // The game first: a fresh engine state would drop the window's fonts and the save folder.
        game_ = std::make_unique<engine::test::HeadlessGame>(frameDelta);
        ResetShopProcessState(saveFolder);
        RandomUtility::ResetForTests(true, 1234);
        window_ = std::make_unique<engine::SdlWindow>(options);
        game_->SetRenderSystem(window_.get());
        GameScenes::RegisterAll();
        game_->Start();
        engine::SceneManager::LoadScene("zedoRoda");
        game_->Step(2);
        ManagerUtility::GetManager<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState);
        ManagerUtility::GetManager<GameTurnManager>()->TogglePauseTimeForTutorial(false);
    }
    ~DrawnShop() {
        engine::SceneManager::Reset();
        game_->SetRenderSystem(nullptr);
        game_.reset();
        window_.reset();
    }
    DrawnShop(const DrawnShop&) = delete;
    DrawnShop& operator=(const DrawnShop&) = delete;

    // Steps until the day's opening blackout has faded (at most `limit` frames); false if it has not.
    bool StepPastTheBlackout(int limit = 600) {
        const auto* blackout = ManagerUtility::GetManager<ScreenBlackoutManager>();
        for (int i = 0; i < limit && blackout->fadeTimer < blackout->fadeTimerMax; ++i) game_->Step();
        return blackout->fadeTimer >= blackout->fadeTimerMax;
    }

    engine::test::HeadlessGame& game() { return *game_; }
    engine::SdlWindow& window() { return *window_; }

private:
    std::unique_ptr<engine::test::HeadlessGame> game_;
    std::unique_ptr<engine::SdlWindow> window_;
};

}  // namespace testsupport
