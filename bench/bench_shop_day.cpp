// One whole in-game day of the shop scene, headless at 60 frames a second: the scene is loaded
// for a new game, the first day's tutorial hold is released, and the frames run from 07:00
// through the opening at 09:00 to the closing at 18:00. The empty day lets no customer in; the day
// with customers keeps the stands full and serves whoever waits at the counter, as a player would.
// The second row says how much longer it takes than the first, measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>

#include "ShopBench.h"
#include "game/shop/CustomerManager.h"
#include "tests/support/TempFolder.h"

namespace {

double emptyDayMs = 0.0;

void BM_OneShopDay(benchmark::State& state) {
    const bool withCustomers = state.range(0) != 0;
    testsupport::TempFolder saves;
    double frames = 0, visitors = 0, totalMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = shopbench::OpenShop(saves.path());
        auto* turns = ManagerUtility::GetManager<GameTurnManager>();
        auto* customers = ManagerUtility::GetManager<CustomerManager>();
        customers->SpawnCustomers(withCustomers);
        const auto started = std::chrono::steady_clock::now();
        state.ResumeTiming();

        int n = 0;
        while (turns->GetTurnState() != GameTurnManager::TurnState::Evening && n < 100000) {
            if (withCustomers) {
                shopbench::FillStands();
                customers->ServeCustomerAtCounter();
            }
            game->Step();
            ++n;
        }
        if (turns->GetTurnState() != GameTurnManager::TurnState::Evening) state.SkipWithError("the day did not end");
        frames = n;
        visitors = customers->lastCustomerIndexAdded;

        state.PauseTiming();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        shopbench::CloseShop(game);
        state.ResumeTiming();
    }
    const double meanMs = totalMs / static_cast<double>(state.iterations());
    state.counters["frames"] = frames;
    state.counters["visitors"] = visitors;
    if (!withCustomers) emptyDayMs = meanMs;
    else if (emptyDayMs > 0) state.counters["x_empty_day"] = meanMs / emptyDayMs;
}
BENCHMARK(BM_OneShopDay)->ArgName("customers")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
