// The loop's own cost: one frame and one teardown of a scene with many components and routines.
// BM_FrameWithComponents gives every component a routine and reports its frame beside the floor
// measured in the same runs (the frame's calls alone: each component's Update, the step of its
// routine and its LateUpdate, made from plain lists); the goal is a frame within twice the floor. The 10,000 / 1,000 cases give one component in ten a
// routine, so a frame and a teardown can be compared with the same scene without routines (the
// comparison each pair reports is the routines' share). BM_FrameOfComponentsWithoutSteps is a
// scene of components that take no frame step at all.
#include <benchmark/benchmark.h>

#include "BenchRuns.h"

#include <coroutine>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/HeadlessGame.h"

namespace {

constexpr double kGoalTimesFloor = 2.0;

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

// A component that only holds data, as most of a scene's do.
class Still : public engine::Component {
public:
    int value = 0;
};

void Populate(engine::test::HeadlessGame& game, int components, int routines) {
    const int every = routines > 0 ? components / routines : 0;
    for (int i = 0; i < components; ++i)
        game.Spawn("Busy").AddComponent<Busy>().withRoutine = every > 0 && i % every == 0;
    game.Step();
}

// The floor of a frame: a bare coroutine per component, stepped from a plain list.
struct BareRoutine {
    struct promise_type {
        BareRoutine get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};
BareRoutine BareTick(int& ticks) {
    for (;;) {
        ++ticks;
        co_await std::suspend_always{};
    }
}

// Each run times the floor (the components' own calls and a bare step of a coroutine each, from
// plain lists) and then one frame of the loop, over the same components.
void BM_FrameWithComponents(benchmark::State& state) {
    engine::test::HeadlessGame game;
    const int count = static_cast<int>(state.range(0));
    Populate(game, count, count);
    std::vector<engine::Component*> components;
    std::vector<std::coroutine_handle<BareRoutine::promise_type>> routines;
    for (const auto& root : game.scene().GetRootGameObjects())
        if (auto* busy = root->GetComponent<Busy>()) {
            components.push_back(busy);
            routines.push_back(BareTick(busy->ticks).handle);
        }
    benchruns::Paired frames;
    for (auto _ : state) {
        const double floor = benchruns::Timed([&] {
            for (engine::Component* c : components) c->Update();
            for (auto h : routines) h.resume();
            for (engine::Component* c : components) c->LateUpdate();
            benchmark::ClobberMemory();
        });
        const double frame = benchruns::Timed([&] { game.Step(); });
        state.SetIterationTime(frame);
        frames.Add(frame, floor);
    }
    for (auto h : routines) h.destroy();
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["frame_us"] = frames.Seconds() * 1e6;
    state.counters["floor_us"] = frames.FloorSeconds() * 1e6;
    state.counters["x_floor"] = frames.Ratio();
    state.counters["goal_x_floor"] = kGoalTimesFloor;
}
BENCHMARK(BM_FrameWithComponents)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One frame of 10,000 components, with (1,000) and without (0) routines.
void BM_Frame10000Components(benchmark::State& state) {
    engine::test::HeadlessGame game;
    Populate(game, 10000, static_cast<int>(state.range(0)));
    for (auto _ : state) game.Step();
}
BENCHMARK(BM_Frame10000Components)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 10,000 components that take no step: what the frame costs for a scene's plain data.
void BM_FrameOfComponentsWithoutSteps(benchmark::State& state) {
    engine::test::HeadlessGame game;
    for (int i = 0; i < 10000; ++i) game.Spawn("Still").AddComponent<Still>();
    game.Step();
    for (auto _ : state) game.Step();
}
BENCHMARK(BM_FrameOfComponentsWithoutSteps)->Unit(benchmark::kMicrosecond);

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
