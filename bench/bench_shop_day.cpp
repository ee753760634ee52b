// One whole in-game day of the shop scene, headless at 60 frames a second, played as a player
// would: a new game's first morning, the bird's tutorial heard in the room (it holds the clock),
// then the frames from 07:00 through the opening at 09:00 to the closing at 18:00. The empty day
// lets no customer in; the day with its arrivals keeps the stands full, serves whoever waits at
// the counter and sees to the talking visitors. Each row gives the day's game time as a multiple
// of the real time it took, beside the goal; the day with arrivals also as a multiple of the
// empty day's time, measured in the same run.
#include <benchmark/benchmark.h>

#include "BenchRuns.h"

#include <chrono>

#include "ShopBench.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr double kGoalTimesRealTime = 2000.0;
double emptyDaySeconds = 0.0;

void BM_OneShopDay(benchmark::State& state) {
    const bool withCustomers = state.range(0) != 0;
    testsupport::TempFolder saves;
    double frames = 0, visitors = 0, seconds = 0;
    for (auto _ : state) {
        auto game = shopbench::OpenShop(saves.path());
        auto* customers = ManagerUtility::GetManager<CustomerManager>();
        customers->SpawnCustomers(withCustomers);
        shopbench::Shopkeeper keeper(*game);
        const std::int64_t firstFrame = engine::Time::frameCount();
        const auto started = std::chrono::steady_clock::now();
        const bool ended = keeper.PlayToEvening(withCustomers);
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.SetIterationTime(t);
        seconds += t;
        frames = static_cast<double>(engine::Time::frameCount() - firstFrame);
        visitors = customers->lastCustomerIndexAdded;
        const std::string stuck = keeper.stuck();
        shopbench::CloseShop(game);
        if (!ended) {
            state.SkipWithError(stuck.c_str());
            return;
        }
    }
    const double meanSeconds = seconds / static_cast<double>(state.iterations());
    state.counters["frames"] = frames;
    state.counters["visitors"] = visitors;
    state.counters["x_real_time"] = frames / 60.0 / meanSeconds;
    state.counters["goal_x_real_time"] = kGoalTimesRealTime;
    if (!withCustomers) emptyDaySeconds = meanSeconds;
    else if (emptyDaySeconds > 0) state.counters["x_empty_day"] = meanSeconds / emptyDaySeconds;
}
BENCHMARK(BM_OneShopDay)->ArgName("customers")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(benchruns::Times(5));

}  // namespace
