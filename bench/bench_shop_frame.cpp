// One frame of the shop scene at noon on the first day, headless at 60 frames a second: the
// frame's logic (every component's steps) and its headless drawing (canvas layout, particles and
// the scene's triangles for every camera), with no visitor and with 30 visitors walking between
// the shop's spots. The second row says how much longer its frame takes than the empty shop's,
// measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "ShopBench.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawBuilder.h"
#include "engine/render/Screen.h"
#include "tests/support/ShopVisitors.h"
#include "tests/support/TempFolder.h"

namespace {

double emptyFrameUs = 0.0;

void BM_ShopFrame(benchmark::State& state) {
    const int visitors = static_cast<int>(state.range(0));
    testsupport::TempFolder saves;
    auto game = shopbench::OpenShop(saves.path());
    shopbench::FillStands();
    auto* customers = testsupport::AddWalkingVisitors(visitors);
    game->Step(30);  // every figure started
    std::vector<engine::DrawPass> passes;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        game->Step();
        engine::SceneDrawBuilder::Build(passes, engine::Screen::width(), engine::Screen::height());
        benchmark::DoNotOptimize(passes.back().list.triangleCount());
    }
    const double meanUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count() /
                          static_cast<double>(state.iterations());
    if (visitors == 0) emptyFrameUs = meanUs;
    else if (emptyFrameUs > 0) state.counters["x_empty_shop"] = meanUs / emptyFrameUs;
    state.counters["visitors"] = static_cast<double>(customers->customersInStore.size());
    state.counters["triangles"] = static_cast<double>(passes.back().list.triangleCount());
    shopbench::CloseShop(game);
}
BENCHMARK(BM_ShopFrame)->ArgName("visitors")->Arg(0)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
