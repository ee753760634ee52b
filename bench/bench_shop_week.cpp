// A week of shop days, headless at 60 frames a second, through the real loop: each day runs
// from the morning to the closing with its customers (the stands kept full, whoever waits at the
// counter served), the day's news and its other events as the day plan schedules them; each
// evening runs the summary, whose Next starts the following day. The row gives the frames the
// week took beside its real time, with the visitors and news events of the week.
#include <benchmark/benchmark.h>

#include "ShopBench.h"
#include "game/flow/TurnSummaryManager.h"
#include "game/market/ChangeCardPriceManager.h"
#include "game/shop/CustomerManager.h"
#include "game/ui/GenericUIButton.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kDays = 7;
constexpr int kFrameLimitPerDay = 200000;

void BM_ShopWeek(benchmark::State& state) {
    testsupport::TempFolder saves;
    double frames = 0, visitors = 0, news = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = shopbench::OpenShop(saves.path());
        auto* turns = ManagerUtility::GetManager<GameTurnManager>();
        auto* customers = ManagerUtility::GetManager<CustomerManager>();
        auto* ui = ManagerUtility::GetManager<UIStateManager>();
        auto* summary = ManagerUtility::GetManager<TurnSummaryManager>();
        auto* events = ManagerUtility::GetManager<ChangeCardPriceManager>();
        state.ResumeTiming();

        int n = 0, visitorsSeen = 0, newsSeen = 0;
        const int firstDay = turns->currentTurn;
        bool stuck = false;
        while (turns->currentTurn < firstDay + kDays && !stuck) {
            const int today = turns->currentTurn;
            const int dayStart = n;
            while (turns->GetTurnState() != GameTurnManager::TurnState::Evening && n - dayStart < kFrameLimitPerDay) {
                shopbench::FillStands();
                customers->ServeCustomerAtCounter();
                game->Step();
                ++n;
            }
            visitorsSeen += customers->lastCustomerIndexAdded;
            newsSeen += static_cast<int>(events->OngoingEvents().size());
            ui->SwitchState(UIStateManager::UIStateType::ShopExteriorState);
            while (turns->currentTurn == today && n - dayStart < kFrameLimitPerDay) {
                if (summary->nextButton && summary->nextButton->activeSelf())
                    summary->nextButton->GetComponent<MwButtons::GenericUIButton>()->Select();
                game->Step();
                ++n;
            }
            stuck = turns->currentTurn == today;
            // The morning after the night's fade: back in the room.
            for (int k = 0; k < 600 && ui->GetCurrentState() != UIStateManager::UIStateType::RoomState; ++k, ++n) game->Step();
            ui->SwitchState(UIStateManager::UIStateType::RoomState);
        }
        if (stuck) state.SkipWithError("a day did not end");
        frames = n;
        visitors = visitorsSeen;
        news = newsSeen;

        state.PauseTiming();
        shopbench::CloseShop(game);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["frames_per_s"] = benchmark::Counter(frames * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["visitors"] = visitors;
    state.counters["news_events"] = news;
}
BENCHMARK(BM_ShopWeek)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
