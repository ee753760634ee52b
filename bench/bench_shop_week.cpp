// A week of shop days, headless at 60 frames a second, through the real loop: each day runs
// from the morning to the closing with its customers (the stands kept full, whoever waits at the
// counter served, the conversations of the talking visitors and the bird heard through as a
// player tapping on would, the ringing phone picked up), the day's news and its other events as
// the day plan schedules them;
// each evening runs the summary, whose Next starts the following day. The row gives the frames the
// week took beside its real time, with the visitors and the news events of the week.
#include <benchmark/benchmark.h>

#include "ShopBench.h"
#include "engine/core/Time.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/DialogueUI.h"
#include "game/events/BountyBoard.h"
#include "game/events/PhoneManager.h"
#include "game/flow/TurnSummaryManager.h"
#include "game/market/ChangeCardPriceManager.h"
#include "game/shop/CustomerManager.h"
#include "game/ui/GenericUIButton.h"
#include "tests/scenes/ConversationDriver.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kDays = 7;
constexpr std::int64_t kFrameLimitPerDay = 100000;

struct Week {
    std::int64_t frames = 0;
    int visitors = 0, news = 0;
    bool finished = false;
};

// Plays the week from the first day; stops early when a day does not end.
Week PlayWeek(engine::test::HeadlessGame& game) {
    auto* turns = ManagerUtility::GetManager<GameTurnManager>();
    auto* customers = ManagerUtility::GetManager<CustomerManager>();
    auto* ui = ManagerUtility::GetManager<UIStateManager>();
    auto* summary = ManagerUtility::GetManager<TurnSummaryManager>();
    auto* events = ManagerUtility::GetManager<ChangeCardPriceManager>();
    auto* runner = ManagerUtility::GetManager<DialogueRunner>();
    auto* board = ManagerUtility::GetManager<BountyBoard>();
    auto* phone = ManagerUtility::GetManager<PhoneManager>();
    Week week;
    const std::int64_t startFrame = engine::Time::frameCount();
    const int firstDay = turns->currentTurn;
    while (turns->currentTurn < firstDay + kDays) {
        const int today = turns->currentTurn;
        const std::int64_t dayStart = engine::Time::frameCount();
        const auto overLimit = [&] { return engine::Time::frameCount() - dayStart > kFrameLimitPerDay; };
        while (turns->GetTurnState() != GameTurnManager::TurnState::Evening && !overLimit()) {
            shopbench::FillStands();
            customers->ServeCustomerAtCounter();
            if (runner->isDialogueRunning()) {
                castscene::FinishConversation(game, *runner, *runner->GetComponent<DialogueUI>());
                if (ui->GetCurrentState() != UIStateManager::UIStateType::RoomState)
                    ui->SwitchState(UIStateManager::UIStateType::RoomState);
            }
            castscene::HearTheBirdIfReady(game);
            // Past closing, a request still ringing is the last thing keeping the shop open: the
            // player picks up. Where the phone cannot take it, it is let ring out, and its requests
            // end with the day as a silent phone's do.
            if (turns->shopTimer >= turns->shopOpenTimeMax && customers->customersInStore.empty() && board->phoneRinging) {
                phone->HandlePhoneClicked();
                if (board->phoneRinging) board->TogglePhoneNotification(false);
            }
            game.Step();
        }
        week.visitors += customers->lastCustomerIndexAdded;
        week.news += static_cast<int>(events->OngoingEvents().size());
        ui->SwitchState(UIStateManager::UIStateType::ShopExteriorState);
        while (turns->currentTurn == today && !overLimit()) {
            if (summary->nextButton && summary->nextButton->activeSelf())
                summary->nextButton->GetComponent<MwButtons::GenericUIButton>()->Select();
            game.Step();
        }
        if (turns->currentTurn == today) return week;
        // The morning after the night's fade, in the room.
        for (int k = 0; k < 600 && ui->GetCurrentState() != UIStateManager::UIStateType::RoomState; ++k) game.Step();
        if (ui->GetCurrentState() != UIStateManager::UIStateType::RoomState) ui->SwitchState(UIStateManager::UIStateType::RoomState);
        week.frames = engine::Time::frameCount() - startFrame;
    }
    week.finished = true;
    return week;
}

void BM_ShopWeek(benchmark::State& state) {
    testsupport::TempFolder saves;
    Week week;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = shopbench::OpenShop(saves.path());
        state.ResumeTiming();
        week = PlayWeek(*game);
        state.PauseTiming();
        shopbench::CloseShop(game);
        state.ResumeTiming();
        if (!week.finished) {
            state.SkipWithError("a day of the week did not end");
            break;
        }
    }
    state.counters["frames"] = static_cast<double>(week.frames);
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(week.frames) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["visitors"] = week.visitors;
    state.counters["news_events"] = week.news;
}
BENCHMARK(BM_ShopWeek)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
