// One drawn frame of the shop scene in software at 1280 x 720, with a screen open over the room:
// the real scene as a new game shows it once the morning is under way, plus a panel of card
// tiles (art, name and price) standing for an open screen. Each case reports its frame time as
// a share of the 16.7 ms budget of 60 frames a second; the goal is a quarter of it.
//
// A case is a list of dressings applied to the loaded scene, and what changes each frame; a new
// kind of content in the room (the day's customers, say) is one more dressing and one more
// BENCHMARK_CAPTURE line. Beside each, the same frame drawn whole (without the drawing
// shortcuts), and one in which the camera moves every frame, so nothing can be kept.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/testing/HeadlessGame.h"
#include "game/core/ManagerUtility.h"
#include "game/flow/GameTurnManager.h"
#include "game/ui/UIStateManager.h"
#include "scenes/GameScenes.h"
#include "tests/support/ShopProcessState.h"
#include "tests/support/ShopScreens.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

using Dressing = std::function<void()>;

struct Case {
    std::vector<Dressing> dressings;
    Dressing eachFrame;
    bool shortcuts = true;
};

void OpenCardScreen() { testsupport::OpenCardTileScreen(); }

void SwayCamera() {
    static int frame = 0;
    auto* camera = engine::Camera::main();
    camera->transform()->SetLocalEulerAngles({0.02f * static_cast<float>(++frame % 50), 0, 0});
}

// The shop scene of a new game, its first morning running in the room, drawn into memory.
class DrawnShop {
public:
    explicit DrawnShop(const Case& c) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        testsupport::ResetShopProcessState(saves_.path());
        game_ = std::make_unique<engine::test::HeadlessGame>(1.0f / 60.0f);
        engine::SdlWindow::Options options;
        options.offscreen = true;
        options.drawEveryFrame = true;
        options.drawShortcuts = c.shortcuts;
        window_ = std::make_unique<engine::SdlWindow>(options);
        game_->SetRenderSystem(window_.get());
        GameScenes::RegisterAll();
        game_->Start();
        engine::SceneManager::LoadScene("zedoRoda");
        game_->Step(2);
        ManagerUtility::GetManager<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState);
        ManagerUtility::GetManager<GameTurnManager>()->TogglePauseTimeForTutorial(false);
        game_->Step(60);  // the loading blackout has faded
        for (const auto& dress : c.dressings) dress();
        game_->Step(2);  // glyphs drawn into the atlas, textures uploaded
    }
    ~DrawnShop() {
        engine::SceneManager::Reset();
        game_->SetRenderSystem(nullptr);
        game_.reset();
        window_.reset();
    }
    void Step() { game_->Step(); }
    std::size_t triangles() const { return window_->lastTriangleCount(); }
    double repainted() const { return window_->lastRepaintedShare(); }

private:
    testsupport::TempFolder saves_;
    std::unique_ptr<engine::test::HeadlessGame> game_;
    std::unique_ptr<engine::SdlWindow> window_;
};

void BM_DrawnShopFrame(benchmark::State& state, Case c) {
    DrawnShop shop(c);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (c.eachFrame) c.eachFrame();
        shop.Step();
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
    state.counters["budget_ms"] = kFrameBudgetMs;
    state.counters["share_of_budget"] = ms / kFrameBudgetMs;
    state.counters["triangles"] = static_cast<double>(shop.triangles());
    state.counters["share_drawn_again"] = shop.repainted();
}
BENCHMARK_CAPTURE(BM_DrawnShopFrame, room, Case{{}, {}, true})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawnShopFrame, room_and_screen, Case{{OpenCardScreen}, {}, true})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawnShopFrame, room_and_screen_camera_moving, Case{{OpenCardScreen}, SwayCamera, true})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawnShopFrame, room_camera_moving, Case{{}, SwayCamera, true})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawnShopFrame, room_drawn_whole, Case{{}, {}, false})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawnShopFrame, room_and_screen_drawn_whole, Case{{OpenCardScreen}, {}, false})
    ->Unit(benchmark::kMillisecond);

}  // namespace
