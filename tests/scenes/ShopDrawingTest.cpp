// The shop drawn with the window's shortcuts (pixels kept from the frame drawn last, the rest
// drawn in clipped pieces, the room behind kept, what cannot be seen left out, textured triangles
// drawn into memory by the backend itself) looks exactly as the shop drawn whole, frame after
// frame: the loading blackout fading, customers walking in the room, the morning clock running,
// a screen of card tiles opening over them, its tiles and labels changing, the camera turning,
// the screen closing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DrawnShop.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIStateManager.h"
#include "support/LoggedErrors.h"
#include "support/ShopScreens.h"
#include "support/ShopVisitors.h"
#include "support/TempFolder.h"

namespace {

std::string OutputPath(const std::string& name) {
    const std::filesystem::path dir(CARDSHOP_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

struct Shot {
    int frame;
    std::shared_ptr<engine::Texture2D> picture;
};

// One run of the shop at 640 x 360, every frame drawn, pictures taken along the way.
struct DrawnShopRun : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;
    testsupport::TempFolder saves;
    void TearDown() override { loggedErrors.Verify(); }

    std::vector<Shot> Run(bool shortcuts) {
        engine::SdlWindow::Options options;
        options.width = 640;
        options.height = 360;
        options.drawEveryFrame = true;
        options.drawShortcuts = shortcuts;
        testsupport::DrawnShop shop(saves.path(), options, 1.0f / 30.0f);
        auto& game = shop.game();
        std::vector<Shot> shots;
        engine::GameObject* screen = nullptr;
        testsupport::AddWalkingVisitors(12);
        // The screen opens at 30, while the blackout still fades, and again at 110 over the room
        // in full view, with customers walking behind it.
        for (int frame = 1; frame <= 140; ++frame) {
            if (frame == 30 || frame == 110) {
                screen = testsupport::OpenCardTileScreen();
                // See-through art: a piece drawn twice where it should be kept would show.
                for (std::size_t i = 1; i < screen->childCount(); ++i)
                    screen->GetChild(i)->GetChild(0)->GetComponent<engine::Image>()->color =
                        engine::Color(1, 1, 1, 0.6f);
            }
            if (screen && ((frame > 30 && frame < 60) || (frame > 110 && frame < 125))) {
                // One tile slides over its neighbours; one label changes its text.
                auto* tile = screen->GetChild(1 + 7)->GetComponent<engine::RectTransform>();
                tile->SetAnchoredPosition(tile->anchoredPosition() + engine::Vector2(7, -3));
                screen->GetChild(1 + 3)->GetChild(1)->GetComponent<engine::Text>()->SetText("Price " +
                                                                                            std::to_string(frame));
            }
            if (frame >= 62 && frame < 66)
                engine::Camera::main()->transform()->SetLocalEulerAngles({0.3f * static_cast<float>(frame - 61), 0, 0});
            if (frame == 75 && screen) {
                engine::Destroy(screen);
                screen = nullptr;
            }
            game.Step();
            if (frame % 5 == 0 || (frame > 28 && frame < 34) || (frame > 108 && frame < 114))
                shots.push_back({frame, shop.window().CaptureFrame()});
            if (shortcuts && frame == 45)
                engine::ScreenCapture::CaptureScreenshot(OutputPath("shop_screen_drawn_with_shortcuts.png"));
            if (shortcuts && frame == 95)
                engine::ScreenCapture::CaptureScreenshot(OutputPath("shop_customers_drawn_with_shortcuts.png"));
            if (shortcuts && frame == 120)
                engine::ScreenCapture::CaptureScreenshot(
                    OutputPath("shop_customers_and_screen_drawn_with_shortcuts.png"));
        }
        return shots;
    }
};

}  // namespace

TEST_F(DrawnShopRun, TheSamePixelsWithAndWithoutTheDrawingShortcuts) {
    const auto whole = Run(false);
    const auto kept = Run(true);
    ASSERT_EQ(whole.size(), kept.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        ASSERT_TRUE(whole[i].picture && kept[i].picture) << "frame " << whole[i].frame;
        ASSERT_EQ(whole[i].picture->width(), kept[i].picture->width());
        const auto& a = whole[i].picture->pixels();
        const auto& b = kept[i].picture->pixels();
        ASSERT_EQ(a.size(), b.size());
        std::size_t differing = 0, first = a.size();
        for (std::size_t p = 0; p < a.size(); ++p)
            if (!(a[p] == b[p])) {
                ++differing;
                if (first == a.size()) first = p;
            }
        EXPECT_EQ(differing, 0u) << "frame " << whole[i].frame << ", first at x " << first % 640 << " y "
                                 << first / 640;
    }
}
