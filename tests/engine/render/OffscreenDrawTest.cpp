#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TestOutput.h"

using namespace engine;

namespace {

std::string OutputPath(const std::string& name) { return testsupport::TestOutputPath(name); }

bool Near(Color32 c, int r, int g, int b, int tolerance = 8) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

std::string Describe(Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// A camera looking along +z at a red box in front of a larger green one, a canvas with a blue
// image in the top-left corner and a white label at the bottom, drawn offscreen at 320 x 240.
struct OffscreenScene : ::testing::Test {
    std::unique_ptr<test::HeadlessGame> game;
    std::unique_ptr<SdlWindow> window;
    MeshRenderer* nearBox = nullptr;
    Text* label = nullptr;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        game = std::make_unique<test::HeadlessGame>();
        SdlWindow::Options options;
        options.width = 320;
        options.height = 240;
        window = std::make_unique<SdlWindow>(options);
        game->SetRenderSystem(window.get());

        auto& cam = game->Spawn("Camera");
        cam.SetTag("MainCamera");
        auto& camera = cam.AddComponent<Camera>();
        camera.backgroundColor = Color::black();

        auto& farBox = game->Spawn("FarBox");
        farBox.transform()->SetPosition({0, 0, 10});
        farBox.transform()->SetLocalScale({6, 6, 1});
        auto& farRenderer = farBox.AddComponent<MeshRenderer>();
        farRenderer.material()->SetColor("_BaseColor", Color::green());
        farRenderer.material()->unlit = true;

        auto& nearObject = game->Spawn("NearBox");
        nearObject.transform()->SetPosition({0, 0, 5});
        nearBox = &nearObject.AddComponent<MeshRenderer>();
        nearBox->material()->SetColor("_BaseColor", Color::red());
        nearBox->material()->unlit = true;

        auto& canvasObject = game->Spawn("Canvas");
        canvasObject.AddComponent<RectTransform>();
        canvasObject.AddComponent<Canvas>();
        auto& imageRect = RectTransform::Create(canvasObject, "Image");
        imageRect.SetAnchors({0, 1}, {0, 1});
        imageRect.SetPivot({0, 1});
        imageRect.SetSizeDelta({60, 40});
        imageRect.gameObject()->AddComponent<Image>().color = Color::blue();

        auto& labelRect = RectTransform::Create(canvasObject, "Label");
        labelRect.SetAnchors({0, 0}, {1, 0});
        labelRect.SetPivot({0.5f, 0});
        labelRect.SetSizeDelta({0, 40});
        label = &labelRect.gameObject()->AddComponent<Text>();
        label->fontSize = 28;
        label->horizontalAlignment = HorizontalAlignment::Center;
        label->SetText("<b>Привет</b> 你好 ok");
        game->Start();
    }
    void TearDown() override {
        game.reset();
        window.reset();
    }
};

TEST_F(OffscreenScene, DrawsBoxesImageAndTextIntoTheScreenshot) {
    game->Step();
    EXPECT_TRUE(window->offscreen());
    EXPECT_EQ(Screen::width(), 320);
    const auto shot = ScreenCapture::CaptureScreenshotAsTexture();
    ASSERT_EQ(shot->width(), 320);
    ASSERT_EQ(shot->height(), 240);
    std::string error;
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(OutputPath("offscreen_scene.png"), &error)) << error;

    // Pixel rows count from the bottom. The image covers x 0..59, y 200..239.
    EXPECT_TRUE(Near(shot->GetPixel32(20, 230), 0, 0, 255)) << Describe(shot->GetPixel32(20, 230));
    // The near red box covers the centre; the far green one shows around it; black beyond.
    EXPECT_TRUE(Near(shot->GetPixel32(160, 120), 255, 0, 0)) << Describe(shot->GetPixel32(160, 120));
    EXPECT_TRUE(Near(shot->GetPixel32(160 + 60, 120), 0, 255, 0)) << Describe(shot->GetPixel32(220, 120));
    EXPECT_TRUE(Near(shot->GetPixel32(5, 120), 0, 0, 0)) << Describe(shot->GetPixel32(5, 120));

    // The label draws light pixels along the bottom band.
    int light = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 320; ++x)
            if (shot->GetPixel32(x, y).r > 128 && shot->GetPixel32(x, y).b > 128) ++light;
    EXPECT_GT(light, 50);

    // Behind the far box (moved past it), the red box is hidden.
    nearBox->transform()->SetPosition({0, 0, 15});
    game->Step();
    EXPECT_TRUE(Near(ScreenCapture::CaptureScreenshotAsTexture()->GetPixel32(160, 120), 0, 255, 0));
}

TEST_F(OffscreenScene, RenderTextureOnTheCanvasSiblingOrderAndResize) {
    // A rig camera draws a yellow quad on layer 5 (which the main camera skips) into a texture
    // that a raw image shows in the bottom-right corner.
    constexpr int kRigLayer = 5;
    auto& rigObject = *GameObject::Create("Rig");
    rigObject.transform()->SetPosition({100, 0, 0});
    auto& rig = rigObject.AddComponent<Camera>();
    rig.targetTexture = RenderTexture::Create(64, 64);
    rig.backgroundColor = Color::magenta();
    rig.cullingMask = 1 << kRigLayer;
    auto& subject = *GameObject::Create("Subject");
    subject.SetLayer(kRigLayer);
    subject.transform()->SetPosition({100, 0, 3});
    auto& quad = subject.AddComponent<MeshRenderer>();
    quad.mesh = PrimitiveMesh::Quad;
    quad.material()->SetColor("_BaseColor", Color(1, 1, 0));
    Camera::main()->cullingMask = ~(1 << kRigLayer);

    GameObject* canvas = GameObject::Find("Canvas");
    auto& viewRect = RectTransform::Create(*canvas, "View");
    viewRect.SetAnchors({1, 0}, {1, 0});
    viewRect.SetPivot({1, 0});
    viewRect.SetSizeDelta({100, 100});
    viewRect.SetAnchoredPosition({0, 50});
    viewRect.gameObject()->AddComponent<RawImage>().texture = rig.targetTexture;

    // Two overlapping images: the later sibling is drawn on top until it is moved first.
    auto& under = RectTransform::Create(*canvas, "Under");
    under.SetSizeDelta({40, 40});
    under.SetAnchoredPosition({-100, 0});
    under.gameObject()->AddComponent<Image>().color = Color::white();
    auto& over = RectTransform::Create(*canvas, "Over");
    over.SetSizeDelta({40, 40});
    over.SetAnchoredPosition({-100, 0});
    over.gameObject()->AddComponent<Image>().color = Color::cyan();

    game->Step();
    auto shot = ScreenCapture::CaptureScreenshotAsTexture();
    ScreenCapture::CaptureScreenshot(OutputPath("offscreen_render_texture.png"));
    EXPECT_TRUE(Near(shot->GetPixel32(270, 100), 255, 255, 0)) << Describe(shot->GetPixel32(270, 100));
    EXPECT_TRUE(Near(shot->GetPixel32(223, 53), 255, 0, 255)) << Describe(shot->GetPixel32(223, 53));
    EXPECT_TRUE(Near(shot->GetPixel32(60, 120), 0, 255, 255)) << Describe(shot->GetPixel32(60, 120));
    over.transform()->SetSiblingIndex(1);  // before "Under" (the first child is the image)
    game->Step();
    shot = ScreenCapture::CaptureScreenshotAsTexture();
    EXPECT_TRUE(Near(shot->GetPixel32(60, 120), 255, 255, 255)) << Describe(shot->GetPixel32(60, 120));

    Screen::SetResolution(400, 300, false);
    game->Step();
    EXPECT_EQ(ScreenCapture::CaptureScreenshotAsTexture()->width(), 400);
    EXPECT_EQ(Screen::height(), 300);
}

// A picture turned a quarter is drawn turned, by either path (the shortcuts on and off): its left
// half (red) ends up below its right half (blue), not squeezed upright into the turned box.
TEST_F(OffscreenScene, APictureTurnedAQuarterIsDrawnTurned) {
    auto picture = Texture2D::Create(4, 2, Color::red());
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) picture->SetPixel(x, y, Color::blue());
    picture->Apply();
    auto& turned = RectTransform::Create(*GameObject::Find("Canvas"), "Turned");
    turned.SetSizeDelta({80, 40});
    turned.SetAnchoredPosition({60, 40});
    turned.transform()->SetLocalEulerAngles({0, 0, 90});
    turned.gameObject()->AddComponent<RawImage>().texture = picture;
    const auto check = [&](const char* how) {
        game->Step();
        auto shot = ScreenCapture::CaptureScreenshotAsTexture();
        // The box's centre is at (220, 160); turned, it spans x 200..240 and y 120..200.
        EXPECT_TRUE(Near(shot->GetPixel32(220, 135), 255, 0, 0)) << how << Describe(shot->GetPixel32(220, 135));
        EXPECT_TRUE(Near(shot->GetPixel32(220, 185), 0, 0, 255)) << how << Describe(shot->GetPixel32(220, 185));
    };
    check("with the shortcuts");
    game->SetRenderSystem(nullptr);
    window.reset();
    SdlWindow::Options whole;
    whole.width = 320;
    whole.height = 240;
    whole.drawShortcuts = false;
    window = std::make_unique<SdlWindow>(whole);
    game->SetRenderSystem(window.get());
    check("drawn whole");
}

TEST_F(OffscreenScene, ScreenshotFailsCleanlyOnAnUnwritablePath) {
    game->Step();
    std::string error;
    EXPECT_FALSE(ScreenCapture::CaptureScreenshot("/proc/no-such-dir/shot.png", &error));
    EXPECT_FALSE(error.empty());
}

// In memory, a frame is drawn only when something captures it, and once.
TEST_F(OffscreenScene, FramesInMemoryAreDrawnOnlyWhenCaptured) {
    game->Step(5);
    EXPECT_EQ(window->drawnFrames(), 0u);
    const auto first = ScreenCapture::CaptureScreenshotAsTexture();
    EXPECT_EQ(window->drawnFrames(), 1u);
    EXPECT_TRUE(Near(first->GetPixel32(160, 120), 255, 0, 0));
    ScreenCapture::CaptureScreenshotAsTexture();
    EXPECT_EQ(window->drawnFrames(), 1u) << "the same frame is not drawn twice";
    nearBox->transform()->SetPosition({0, 0, 15});
    game->Step();
    EXPECT_TRUE(Near(ScreenCapture::CaptureScreenshotAsTexture()->GetPixel32(160, 120), 0, 255, 0));
    EXPECT_EQ(window->drawnFrames(), 2u);
}

// With no display and no driver asked for, SDL settles on a driver that shows nothing; the
// window lets it go and draws into memory, so no GL library is loaded.
TEST(OffscreenFallback, NoDisplayDrawsIntoMemoryWithoutAGlStack) {
    const char* names[] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* n : names)
        if (const char* v = std::getenv(n)) saved.emplace_back(n, v);
    for (const char* n : names) unsetenv(n);
    test::HeadlessGame game;
    {
        SdlWindow::Options options;
        options.width = 64;
        options.height = 48;
        options.loadFonts = false;
        SdlWindow window(options);
        EXPECT_TRUE(window.offscreen());
        game.SetRenderSystem(&window);
        game.Step();
        EXPECT_EQ(ScreenCapture::CaptureScreenshotAsTexture()->width(), 64);
        game.SetRenderSystem(nullptr);
    }
    for (const auto& [n, v] : saved) setenv(n.c_str(), v.c_str(), 1);
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        EXPECT_EQ(line.find("libGL"), std::string::npos) << line;
        EXPECT_EQ(line.find("libEGL"), std::string::npos) << line;
    }
}

}  // namespace
