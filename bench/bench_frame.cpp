// The loop's own cost: one frame and one teardown of a scene with many components and routines.
// BM_FrameWithComponents gives every component a routine; the 10,000 / 1,000 cases give one
// component in ten a routine, so a frame and a teardown can be compared with the same scene
// without routines (the comparison each pair reports is the routines' share).
#include <benchmark/benchmark.h>

#include "BenchRuns.h"

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/HeadlessGame.h"

namespace {
class Busy : public engine::Component {
public:
    void Start() override {
        if (withRoutine) StartRoutine(Tick());
    }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lates; }
    engine::Routine Tick() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame();
        }
    }
    bool withRoutine = true;
    int updates = 0, lates = 0, ticks = 0;
};

void Populate(engine::test::HeadlessGame& game, int components, int routines) {
    const int every = routines > 0 ? components / routines : 0;
    for (int i = 0; i < components; ++i)
        game.Spawn("Busy").AddComponent<Busy>().withRoutine = every > 0 && i % every == 0;
    game.Step();
}

void BM_FrameWithComponents(benchmark::State& state) {
    engine::test::HeadlessGame game;
    const int count = static_cast<int>(state.range(0));
    Populate(game, count, count);
    for (auto _ : state) game.Step();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One frame of 10,000 components, with (1,000) and without (0) routines.
void BM_Frame10000Components(benchmark::State& state) {
    engine::test::HeadlessGame game;
    Populate(game, 10000, static_cast<int>(state.range(0)));
    for (auto _ : state) game.Step();
}
BENCHMARK(BM_Frame10000Components)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Tearing the scene down: every component's disable and destroy steps, its routines stopped.
void BM_Teardown10000Components(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<engine::test::HeadlessGame>();
        Populate(*game, 10000, static_cast<int>(state.range(0)));
        state.ResumeTiming();
        engine::SceneManager::Reset();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Teardown10000Components)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(benchruns::Times(5));
}  // namespace
