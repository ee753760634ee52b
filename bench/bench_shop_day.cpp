// One whole in-game day of the shop scene, headless at 60 frames a second: the scene is loaded
// for a new game, the first day's tutorial hold is released, and the frames run from 07:00
// through the opening at 09:00 to the closing at 18:00.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/HeadlessGame.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/SceneUtility.h"
#include "game/core/TimerUtility.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/GameTurnManager.h"
#include "game/market/CardPriceManager.h"
#include "game/ui/ControlUtility.h"
#include "game/ui/UIStateManager.h"
#include "scenes/GameScenes.h"
#include "tests/support/ShopProcessState.h"
#include "tests/support/TempFolder.h"

namespace {

void BM_OneShopDay(benchmark::State& state) {
    testsupport::TempFolder saves;
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        testsupport::ResetShopProcessState(saves.path());
        auto game = std::make_unique<engine::test::HeadlessGame>(1.0f / 60.0f);
        GameScenes::RegisterAll();
        game->Start();  // the empty starting scene ends its build before the shop replaces it
        engine::SceneManager::LoadScene("zedoRoda");
        game->Step(2);
        auto* turns = ManagerUtility::GetManager<GameTurnManager>();
        ManagerUtility::GetManager<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState);
        turns->TogglePauseTimeForTutorial(false);
        state.ResumeTiming();

        int n = 0;
        while (turns->GetTurnState() != GameTurnManager::TurnState::Evening && n < 100000) {
            game->Step();
            ++n;
        }
        if (turns->GetTurnState() != GameTurnManager::TurnState::Evening) state.SkipWithError("the day did not end");
        frames = n;

        state.PauseTiming();
        engine::SceneManager::Reset();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_OneShopDay)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
