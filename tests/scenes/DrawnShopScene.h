#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ShopSceneFixture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlWindow.h"
#include "game/flow/GameTurnManager.h"
#include "game/ui/UIStateManager.h"
#include "support/OffscreenWindow.h"
#include "support/TestOutput.h"

// A scene fixture (ShopSceneFixture or one built on it) whose shop is drawn offscreen at
// 1280 x 720: a new game in slot 0, in the room with the first morning's clock running, opened
// from black. Its own SetUp is not run: it loads the shop without a window.
template <class Base>
struct DrawnShopScene : Base {
    std::unique_ptr<engine::SdlWindow> window;

    void SetUp() override {
        ShopSceneFixture::SetUp();
        window = testsupport::OffscreenWindow();
        this->game.SetRenderSystem(window.get());
        BeforeLoad();
        this->LoadShop(0, false);
        this->template Get<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState);
        this->template Get<GameTurnManager>()->TogglePauseTimeForTutorial(false);
        AfterLoad();
        this->game.StepSeconds(2.5f);  // the scene opens from black
    }
    void TearDown() override {
        this->game.SetRenderSystem(nullptr);
        window.reset();
        ShopSceneFixture::TearDown();
    }
    // The next frame, drawn into the test output folder under the name.
    void Shoot(const std::string& name) {
        this->game.Step();
        std::string error;
        ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(testsupport::TestOutputPath(name), &error)) << error;
    }

protected:
    // Before the shop loads: the hand-over record the test needs; after it: its scene data.
    virtual void BeforeLoad() {}
    virtual void AfterLoad() {}
};
