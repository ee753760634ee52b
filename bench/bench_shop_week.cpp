// A week of shop days from a new game, headless at 60 frames a second, through the real loop and
// played as a player would (see shopbench::Shopkeeper): each day from the morning to the closing
// with its customers, the talking visitors and the bird heard out, the phone picked up, the day's
// news and its other events as the day plan schedules them; each evening the door, the summary
// and its Next into the following morning. The row gives the frames the week took beside its real
// time, with the visitors and the news events of the week.
#include <benchmark/benchmark.h>

#include "BenchRuns.h"

#include <chrono>

#include "ShopBench.h"
#include "game/market/ChangeCardPriceManager.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kDays = 7;

struct Week {
    std::int64_t frames = 0;
    int visitors = 0, news = 0;
    bool finished = false;
    std::string stuck;
};

Week PlayWeek(engine::test::HeadlessGame& game) {
    auto* customers = ManagerUtility::GetManager<CustomerManager>();
    auto* events = ManagerUtility::GetManager<ChangeCardPriceManager>();
    shopbench::Shopkeeper keeper(game);
    Week week;
    const std::int64_t startFrame = engine::Time::frameCount();
    for (int day = 0; day < kDays; ++day) {
        const bool ended = keeper.PlayToEvening();
        week.visitors += customers->lastCustomerIndexAdded;
        week.news += static_cast<int>(events->OngoingEvents().size());
        if (!ended || !keeper.EndTheDay()) {
            week.stuck = keeper.stuck();
            return week;
        }
        week.frames = engine::Time::frameCount() - startFrame;
    }
    week.finished = true;
    return week;
}

void BM_ShopWeek(benchmark::State& state) {
    testsupport::TempFolder saves;
    Week week;
    double seconds = 0;
    for (auto _ : state) {
        auto game = shopbench::OpenShop(saves.path());
        const auto started = std::chrono::steady_clock::now();
        week = PlayWeek(*game);
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.SetIterationTime(t);
        seconds += t;
        shopbench::CloseShop(game);
        if (!week.finished) {
            state.SkipWithError(("a day of the week did not end: " + week.stuck).c_str());
            return;
        }
    }
    state.counters["frames"] = static_cast<double>(week.frames);
    state.counters["frames_per_s"] = static_cast<double>(week.frames) * static_cast<double>(state.iterations()) / seconds;
    state.counters["x_real_time"] = static_cast<double>(week.frames) / 60.0 * static_cast<double>(state.iterations()) / seconds;
    state.counters["visitors"] = week.visitors;
    state.counters["news_events"] = week.news;
}
BENCHMARK(BM_ShopWeek)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(benchruns::Times(2));

}  // namespace
