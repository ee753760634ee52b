// Printed words on flat objects, and the parts of one flat object keeping their order: drawn
// offscreen with the system's fonts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SurfaceText.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/testing/HeadlessGame.h"
#include "support/OffscreenWindow.h"
#include "support/TestOutput.h"

using namespace engine;

namespace {

// A camera looking along +z at a black board two units away, drawn at 320 x 240.
struct SurfaceTextScene : ::testing::Test {
    std::unique_ptr<test::HeadlessGame> game;
    std::unique_ptr<SdlWindow> window;

    void SetUp() override {
        game = std::make_unique<test::HeadlessGame>();  // first: a fresh engine state would drop the window's fonts
        window = testsupport::OffscreenWindow(320, 240);
        game->SetRenderSystem(window.get());
        auto& cam = game->Spawn("Camera");
        cam.AddComponent<Camera>().backgroundColor = Color::black();
    }
    void TearDown() override {
        game->SetRenderSystem(nullptr);
        window.reset();
        game.reset();
    }
    MeshRenderer& Quad(const std::string& name, Vector3 at, Color colour) {
        auto& go = game->Spawn(name);
        go.transform()->SetPosition(at);
        auto& quad = go.AddComponent<MeshRenderer>();
        quad.mesh = PrimitiveMesh::Quad;
        quad.material()->unlit = true;
        quad.material()->SetColorValue(colour);
        return quad;
    }
    static int BrightPixels(const Texture2D& shot, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += shot.GetPixel32(x, y).r > 160 ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST_F(SurfaceTextScene, WordsArePrintedOnTheirRectangleAndShrinkToFitWhenAsked) {
    auto& go = game->Spawn("Sign");
    go.transform()->SetPosition({0, 0, 2});
    auto& sign = go.AddComponent<SurfaceText>();
    sign.SetText("HELLO");
    sign.size = {1.2f, 0.4f};
    sign.fontSize = 0.3f;
    sign.color = Color::white();
    game->Start();
    game->Step();
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(testsupport::TestOutputPath("surface_text.png")));
    const auto shot = ScreenCapture::CaptureScreenshotAsTexture();
    // The letters stand in the middle of the view, nothing around them.
    EXPECT_GT(BrightPixels(*shot, 100, 100, 220, 140), 300);
    EXPECT_EQ(BrightPixels(*shot, 0, 0, 320, 60), 0);
    ASSERT_TRUE(sign.texture());
    EXPECT_EQ(sign.lineCount(), 1);
    EXPECT_FLOAT_EQ(sign.shownFontSize(), 0.3f);

    // Too long for its rectangle: with shrinking on, smaller letters on one line; off, unchanged.
    sign.SetText("A LONG TITLE OF MANY WORDS");
    sign.enableWordWrapping = false;
    EXPECT_FLOAT_EQ(sign.shownFontSize(), 0.3f);
    sign.shrinkToFit = true;
    sign.minimumFontSize = 0.02f;
    EXPECT_LT(sign.shownFontSize(), 0.3f);
    EXPECT_GE(sign.shownFontSize(), 0.02f);
    EXPECT_EQ(sign.lineCount(), 1);
    // Nothing to print draws nothing.
    sign.SetText("   ");
    EXPECT_EQ(sign.texture(), nullptr);
}

TEST_F(SurfaceTextScene, ThePartsOfOneObjectKeepTheirCreationOrderWhateverTheirDepth) {
    // The picture lies a little behind its frame (as a tilted card's parts may): by their own
    // depth the frame would cover it, by the object's they draw in the order they were made.
    auto& root = game->Spawn("Card");
    root.transform()->SetPosition({0, 0, 3});
    MeshRenderer& frame = Quad("Frame", {0, 0, 3}, Color::red());
    MeshRenderer& picture = Quad("Picture", {0, 0, 3.05f}, Color::green());
    picture.transform()->SetLocalScale({0.5f, 0.5f, 1});
    game->Start();
    game->Step();
    auto middle = [] { return ScreenCapture::CaptureScreenshotAsTexture()->GetPixel32(160, 120); };
    EXPECT_GT(middle().r, 200) << "without an anchor the nearer frame covers the picture";
    frame.sortAnchor = root.transform();
    picture.sortAnchor = root.transform();
    game->Step();
    EXPECT_GT(middle().g, 200) << "anchored, the picture made second draws over the frame";
}
