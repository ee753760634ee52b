// One drawn frame of the shop scene in software at 1280 x 720, with a screen open over the room:
// the real scene as a new game shows it once the morning is under way, plus a panel of card
// tiles (art, name and price) standing for an open screen. Each case reports its frame time as
// a share of the 16.7 ms budget of 60 frames a second; the goal is a quarter of it.
//
// Every run draws the same frames: the same number of them from the same start (the customers
// set off walking from their spots just before), so runs compare; the figures are the median of
// a few runs.
//
// A case is a list of dressings applied to the loaded scene, and what changes each frame; a new
// kind of content in the room (the day's customers, say) is one more dressing and one more
// BENCHMARK_CAPTURE line. Beside each, the same frame drawn whole (without the drawing
// shortcuts), and one in which the camera moves every frame, so nothing can be kept.
#include <benchmark/benchmark.h>

#include "BenchRuns.h"

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/sdl/SdlWindow.h"
#include "tests/scenes/DrawnShop.h"
#include "tests/support/ShopCardFaces.h"
#include "tests/support/ShopScreens.h"
#include "tests/support/ShopVisitors.h"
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
void ThirtyCustomers() { testsupport::AddWalkingVisitors(30); }
void FacesOnEveryStand() { testsupport::CardOnEveryStand(); }
void OpenCardFaceScreen() { testsupport::OpenCardFaceScreen(); }
void SixtyCustomers() { testsupport::AddWalkingVisitors(60); }

void SwayCamera() {
    static int frame = 0;
    auto* camera = engine::Camera::main();
    camera->transform()->SetLocalEulerAngles({0.02f * static_cast<float>(++frame % 50), 0, 0});
}

// The shop drawn every frame at 1280 x 720, the loading blackout gone, the case's dressings on.
class BenchShop {
public:
    explicit BenchShop(const Case& c) : shop_(saves_.path(), Options(c), 1.0f / 60.0f) {
        if (!shop_.StepPastTheBlackout()) throw std::runtime_error("the day's blackout did not fade");
        for (const auto& dress : c.dressings) dress();
        shop_.game().Step(30);  // figures walking, glyphs drawn into the atlas, textures uploaded
    }
    void Step() { shop_.game().Step(); }
    std::size_t triangles() { return shop_.window().lastTriangleCount(); }
    double repainted() { return shop_.window().lastRepaintedShare(); }

private:
    static engine::SdlWindow::Options Options(const Case& c) {
        engine::SdlWindow::Options options;
        options.drawEveryFrame = true;
        options.drawShortcuts = c.shortcuts;
        return options;
    }
    testsupport::TempFolder saves_;
    testsupport::DrawnShop shop_;
};

// Two seconds of frames, three runs.
void Frames(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Iterations(benchruns::Times(120))->Repetitions(benchruns::Times(3))->ReportAggregatesOnly(true);
}

void BM_DrawnShopFrame(benchmark::State& state, Case c) {
    BenchShop shop(c);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (c.eachFrame) c.eachFrame();
        shop.Step();
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
    state.counters["budget_ms"] = kFrameBudgetMs;
    state.counters["goal_ms"] = kFrameBudgetMs / 4.0;
    state.counters["share_of_budget"] = ms / kFrameBudgetMs;
    state.counters["triangles"] = static_cast<double>(shop.triangles());
    state.counters["share_drawn_again"] = shop.repainted();
}
BENCHMARK_CAPTURE(BM_DrawnShopFrame, room, Case{{}, {}, true})->Apply(Frames);
BENCHMARK_CAPTURE(BM_DrawnShopFrame, room_and_screen, Case{{OpenCardScreen}, {}, true})->Apply(Frames);
BENCHMARK_CAPTURE(BM_DrawnShopFrame, room_and_screen_camera_moving, Case{{OpenCardScreen}, SwayCamera, true})
    ->Apply(Frames);
BENCHMARK_CAPTURE(BM_DrawnShopFrame, room_camera_moving, Case{{}, SwayCamera, true})->Apply(Frames);
// The goal: the room with the day's customers walking and a screen open.
BENCHMARK_CAPTURE(BM_DrawnShopFrame, room_30_customers_and_screen, Case{{ThirtyCustomers, OpenCardScreen}, {}, true})
    ->Apply(Frames);
BENCHMARK_CAPTURE(BM_DrawnShopFrame, room_30_customers, Case{{ThirtyCustomers}, {}, true})->Apply(Frames);
// A full shop: sixty figures walking while the camera turns, with and without the card panel.
BENCHMARK_CAPTURE(BM_DrawnShopFrame, room_60_customers_camera_moving, Case{{SixtyCustomers}, SwayCamera, true})
    ->Apply(Frames);
BENCHMARK_CAPTURE(BM_DrawnShopFrame, room_60_customers_and_screen_camera_moving,
                  Case{{SixtyCustomers, OpenCardScreen}, SwayCamera, true})
    ->Apply(Frames);
BENCHMARK_CAPTURE(BM_DrawnShopFrame, room_30_customers_and_screen_drawn_whole,
                  Case{{ThirtyCustomers, OpenCardScreen}, {}, false})
    ->Apply(Frames);
// Also the goal: a card face on every stand and a screen of two dozen full card faces open.
BENCHMARK_CAPTURE(BM_DrawnShopFrame, room_faces_on_stands_and_face_screen, Case{{FacesOnEveryStand, OpenCardFaceScreen}, {}, true})
    ->Apply(Frames);
BENCHMARK_CAPTURE(BM_DrawnShopFrame, room_faces_on_stands_and_face_screen_drawn_whole,
                  Case{{FacesOnEveryStand, OpenCardFaceScreen}, {}, false})
    ->Apply(Frames);
BENCHMARK_CAPTURE(BM_DrawnShopFrame, room_drawn_whole, Case{{}, {}, false})->Apply(Frames);
BENCHMARK_CAPTURE(BM_DrawnShopFrame, room_and_screen_drawn_whole, Case{{OpenCardScreen}, {}, false})->Apply(Frames);

}  // namespace
