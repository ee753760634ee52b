// Drawing one frame offscreen (software renderer, 1280 x 720): a canvas of 500 images and
// 200 labels over 100 lit boxes. BM_DrawFrame is the whole frame (layout, draw lists, SDL);
// BM_BuildDrawLists stops before SDL, to tell the two apart.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneDrawBuilder.h"
#include "engine/render/Screen.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// Both benchmarks call this, so their times are for the same content and their difference can be
// read as the cost of drawing.
void BuildScene(test::HeadlessGame& game) {
    auto& cam = game.Spawn("Camera");
    cam.SetTag("MainCamera");
    cam.transform()->SetPosition({0, 5, -20});
    cam.transform()->SetEulerAngles({15, 0, 0});
    cam.AddComponent<Camera>();
    game.Spawn("Sun").AddComponent<Light>().transform()->SetEulerAngles({50, 30, 0});
    for (int i = 0; i < 100; ++i) {
        auto& box = game.Spawn("Box");
        // A grid of ten by ten boxes, two units apart: i = 37 is column 7, row 3, so x = -9 + 14 =
        // 5 and z = 6.
        box.transform()->SetPosition({-9.0f + 2.0f * (i % 10), 0.5f, 2.0f * (i / 10)});
        box.transform()->SetEulerAngles({0, 7.0f * i, 0});
        // Red runs from 0.2 to 0.992 at i = 99, so it stays below 1 and no two boxes share a
        // colour.
        box.AddComponent<MeshRenderer>().material()->SetColor("_BaseColor", Color(0.2f + 0.008f * i, 0.5f, 0.7f));
    }
    auto& canvasObject = game.Spawn("Canvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    auto& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // The positions and sizes below are in these reference units; at 1280 x 720, also 16:9, they
    // shrink to two thirds.
    scaler.referenceResolution = {1920, 1080};
    for (int i = 0; i < 500; ++i) {
        auto& rt = RectTransform::Create(canvasObject, "Image");
        rt.SetAnchors({0, 0}, {0, 0});
        // 25 columns by 20 rows; the last image, i = 499, lands at (1720, 895), still inside the
        // reference area.
        rt.SetAnchoredPosition({40.0f + 70.0f * (i % 25), 40.0f + 45.0f * (i / 25)});
        rt.SetSizeDelta({60, 36});
        rt.gameObject()->AddComponent<Image>().color = Color(0.9f, 0.3f + 0.001f * i, 0.2f, 0.8f);
    }
    for (int i = 0; i < 200; ++i) {
        auto& rt = RectTransform::Create(canvasObject, "Label");
        rt.SetAnchors({0, 0}, {0, 0});
        // With the pivot in the corner, the position is the label's lower left: the last one
        // starts at (1730, 1010) and ends at (1910, 1050), just inside.
        rt.SetPivot({0, 0});
        rt.SetAnchoredPosition({20.0f + 190.0f * (i % 10), 60.0f + 50.0f * (i / 10)});
        rt.SetSizeDelta({180, 40});
        auto& text = rt.gameObject()->AddComponent<Text>();
        text.fontSize = 24;
        text.SetText("<b>Card " + std::to_string(i) + "</b> <color=#FFD54A>$" + std::to_string(i * 5) + "</color>");
    }
}

void BM_DrawFrame(benchmark::State& state) {
    // Set before the window is made, since SDL reads the variable when its video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    test::HeadlessGame game;
    SdlWindow::Options options;
    options.offscreen = true;
    options.drawEveryFrame = true;  // in memory a frame is otherwise drawn only when captured
    SdlWindow window(options);
    game.SetRenderSystem(&window);
    BuildScene(game);
    game.Step(2);  // glyphs drawn into the atlas, textures uploaded
    for (auto _ : state) game.Step();
    state.counters["triangles"] = static_cast<double>(window.lastTriangleCount());
    // The window is declared after the game and so destroyed before it; detaching it here keeps
    // the game from holding a dangling pointer.
    game.SetRenderSystem(nullptr);
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

void BM_BuildDrawLists(benchmark::State& state) {
    test::HeadlessGame game;
    BuildScene(game);
    game.Start();
    std::vector<DrawPass> passes;
    for (auto _ : state) {
        // No frame is stepped in this loop, so the layout is asked for directly.
        Canvas::ForceUpdateCanvases();
        SceneDrawBuilder::Build(passes, Screen::width(), Screen::height());
        // The canvas goes into the last pass's list, so Build must come first and leave at least
        // one pass.
        CanvasDrawer::Draw(passes.back().list, Screen::height());
        benchmark::DoNotOptimize(passes.back().list.triangleCount());
    }
}
BENCHMARK(BM_BuildDrawLists)->Unit(benchmark::kMillisecond);

}  // namespace
