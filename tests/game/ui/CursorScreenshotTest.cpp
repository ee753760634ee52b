/*
 * Renders a small UI scene into an offscreen window and checks both the scene's state and the
 * pixels drawn. The fixture builds the window first, then a camera, a button, a tooltip and a
 * cursor on one canvas, and wires the last two into `cursor`. The test starts the scene, puts a
 * finger on the button, steps a few frames and checks focus, text and tooltip position before it
 * captures the screen. The game uses the window without owning it, so the window must be detached
 * before it is destroyed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "UiSceneFixture.h"
#include "support/TestOutput.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/GenericUIButton.h"
#include "support/TestOutput.h"

namespace {

using testsupport::TestOutputPath;

// A screen with one button, the software cursor and its tooltip, drawn offscreen at 320 x 240.
struct CursorScreenshotFixture : UiSceneFixture {
    std::unique_ptr<engine::SdlWindow> window;
    MwButtons::GenericUIButton* button = nullptr;
    engine::RectTransform* tooltip = nullptr;
    engine::GameObject* cursorObject = nullptr;

    void SetUp() override {
        // Has to be set before the window is created. The final 0 keeps a value that is already in
        // the environment, so another driver can be chosen from outside.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        UiSceneFixture::SetUp();
        engine::SdlWindow::Options options;
        options.width = 320;
        options.height = 240;
        window = std::make_unique<engine::SdlWindow>(options);
        game.SetRenderSystem(window.get());
        GameStateManager::gameState = GameStateManager::GameState::Gameplay;
        SceneUtility::currentScene = SceneUtility::Scene::DevTools;

        auto& cam = game.Spawn("Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>().backgroundColor = engine::Color(0.1f, 0.12f, 0.18f);

        auto& canvas = game.Spawn("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();

        auto& buttonRect = engine::RectTransform::Create(canvas, "BinderButton");
        buttonRect.SetSizeDelta({120, 40});
        // The offset counts from the canvas centre (160, 120), which puts the button's centre at
        // (100, 100). With a size of 120 x 40 it covers x 40..160 and y 80..120.
        buttonRect.SetAnchoredPosition({-60, -20});
        buttonRect.gameObject()->AddComponent<engine::Image>().color = engine::Color(0.4f, 0.4f, 0.45f);
        auto& label = engine::RectTransform::Create(*buttonRect.gameObject(), "Label");
        label.StretchToParent();
        auto& labelText = label.gameObject()->AddComponent<engine::Text>();
        labelText.fontSize = 18;
        labelText.horizontalAlignment = engine::HorizontalAlignment::Center;
        labelText.SetText("Binder");
        button = &buttonRect.gameObject()->AddComponent<MwButtons::GenericUIButton>();
        button->recolourOnFocus = true;
        button->defaultColour = engine::Color(0.4f, 0.4f, 0.45f);
        button->focusColour = engine::Color(0.95f, 0.75f, 0.2f);
        button->tooltipText = "Open your cards";

        tooltip = &engine::RectTransform::Create(canvas, "Tooltip");
        // With anchors and pivot in the lower-left corner, the tooltip's position is its own
        // lower-left corner in screen pixels, which the test compares with the touch point.
        tooltip->SetAnchors({0, 0}, {0, 0});
        tooltip->SetPivot({0, 0});
        tooltip->SetSizeDelta({130, 30});
        tooltip->gameObject()->AddComponent<engine::Image>().color = engine::Color(0.05f, 0.05f, 0.05f);
        auto& body = engine::RectTransform::Create(*tooltip->gameObject(), "Body");
        body.StretchToParent();
        auto& bodyText = body.gameObject()->AddComponent<engine::Text>();
        bodyText.fontSize = 14;
        cursor->tooltipContainer = tooltip->gameObject();
        cursor->toolTipRect = tooltip;
        cursor->tooltipBodyContainerObject = tooltip->gameObject();
        cursor->tooltipBodyText = &bodyText;
        cursor->tooltipHeightFactorText = 1.0f;
        cursor->bottomPaddingText = 8.0f;
        // These are shares of the screen size: 0.03 * 320 = 9.6 and 0.03 * 240 = 7.2. A cursor at
        // (150, 88) puts the tooltip at (159.6, 95.2).
        cursor->tooltipOffsetX = 0.03f;
        cursor->tooltipOffsetY = 0.03f;
        // Hidden at the start, so that its active state in the test must come from the button
        // gaining focus.
        tooltip->gameObject()->SetActive(false);

        auto& cursorRect = engine::RectTransform::Create(canvas, "Cursor");
        cursorRect.SetAnchors({0, 0}, {0, 0});
        cursorRect.SetSizeDelta({10, 10});
        cursorRect.gameObject()->SetTag("Cursor");
        cursorRect.gameObject()->AddComponent<engine::Image>().color = engine::Color::white();
        cursorRect.gameObject()->AddComponent<engine::BoxCollider2D>().isTrigger = true;
        cursorObject = cursorRect.gameObject();
        cursor->cursorObject = cursorObject;
    }
    // Runs in the reverse order of SetUp. The game lets go of the render system first, because it
    // holds a plain pointer to the window that reset() destroys.
    void TearDown() override {
        game.SetRenderSystem(nullptr);
        window.reset();
        UiSceneFixture::TearDown();
    }
};

}  // namespace

TEST_F(CursorScreenshotFixture, TheCursorOverAFocusedButtonShowsItsTooltip) {
    Begin();
    // The button sits left of the centre: x 40..160, y 80..120 with the origin at the bottom left.
    game.input().TouchDown(1, {150, 88});
    game.Step(4);
    // The tooltip checks below make sense only if the button has focus, so the test stops here
    // without it.
    ASSERT_TRUE(button->focussed);
    EXPECT_TRUE(tooltip->gameObject()->activeSelf());
    EXPECT_EQ(cursor->tooltipBodyText.Get()->text(), "Open your cards");
    const engine::Vector3 at = tooltip->transform()->position();
    EXPECT_NEAR(at.x, 150 + 0.03f * 320, 0.5f) << "to the right of the cursor";
    EXPECT_NEAR(at.y, 88 + 0.03f * 240, 0.5f) << "above the cursor";

    std::string error;
    // The file is written for a person to look at. The pixel checks use a second capture, taken as
    // a texture without a frame in between.
    ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(TestOutputPath("cursor_focused_button_tooltip.png"), &error))
        << error;
    const auto shot = engine::ScreenCapture::CaptureScreenshotAsTexture();
    // A point near the button's lower-left corner, away from the centred label, the cursor at x =
    // 150 and the tooltip that starts near x = 160. The default red is 0.4 * 255 = 102 and the
    // focus red about 242, so the limit of 115 also accepts a colour that is still changing.
    const engine::Color32 buttonPixel = shot->GetPixel32(60, 85);
    EXPECT_GT(buttonPixel.r, 115) << "the button shows its focus colour (brighter than its 102)";
    // With the tooltip at (159.6, 95.2) this reads pixel (279, 98), about 10 pixels inside the
    // right edge of the 130 wide box and just above its lower edge.
    const engine::Color32 tooltipPixel = shot->GetPixel32(static_cast<int>(at.x) + 120, static_cast<int>(at.y) + 3);
    EXPECT_LT(tooltipPixel.r, 40) << "the dark tooltip box";
}
