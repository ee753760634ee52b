// Whole island card-game matches with no screen, the opponent's decision procedure on both sides,
// on the shipped catalogue: how many a second, and beside it, measured in the same run, what one
// match's set-up alone costs (the scene of managers made, both decks ordered and dealt), so that
// the playing itself reads as the difference.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/TextAccessor.h"
#include "island/CardGameManager.h"
#include "island/CardGameMatchRunner.h"

namespace {

using CardGameIsland::CardGameMatchRunner;

double setUpMicroseconds = 0.0;

const std::vector<std::string>& Opponents() {
    static const std::vector<std::string> names = {"Rizir", "Vuv", "Ghoastman", "Seaman", "Devevo"};
    return names;
}

// The five opponents' lists, each one a player deck in turn.
std::vector<std::vector<std::int32_t>> Decks() {
    CardGameMatchRunner lists(CardGameMatchRunner::Settings{});
    const auto& game = lists.Game();
    return {game.rizirDeck, game.vuvDeck, game.ghostDeck, game.seamanDeck, game.devevoDeck};
}

void LoadCatalogue() {
    if (!CardLibraryManager::cardList.empty()) return;
    engine::Assets::SetRoot(CARDSHOP_DATA_DIR);
    CardLibraryManager::GenerateLibraryFromFile(*TextAccessor::LoadFromData());
}

CardGameMatchRunner::Settings SettingsFor(std::int64_t n, const std::vector<std::vector<std::int32_t>>& decks) {
    CardGameMatchRunner::Settings settings;
    settings.seed = static_cast<std::int32_t>(1 + n);
    settings.opponentName = Opponents()[static_cast<std::size_t>(n % 5)];
    settings.playerDeck = CardGameMatchRunner::DeckFromIds(decks[static_cast<std::size_t>(n / 5 % 5)]);
    return settings;
}

void BM_IslandMatchSetUp(benchmark::State& state) {
    engine::Log::SetSink([](const engine::LogEntry&) {});
    LoadCatalogue();
    const auto decks = Decks();
    std::int64_t n = 0;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        CardGameMatchRunner runner(SettingsFor(n++, decks));
        runner.Begin();
        benchmark::DoNotOptimize(runner.Game().GetState(false).hand.data());
    }
    setUpMicroseconds = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count() /
                        static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    engine::Log::SetSink({});
}
BENCHMARK(BM_IslandMatchSetUp)->Unit(benchmark::kMicrosecond);

void BM_IslandMatchPlayedThrough(benchmark::State& state) {
    engine::Log::SetSink([](const engine::LogEntry&) {});
    LoadCatalogue();
    const auto decks = Decks();
    std::int64_t n = 0, steps = 0, failed = 0;
    double gameSeconds = 0.0;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const auto result = CardGameMatchRunner::PlayMatch(SettingsFor(n++, decks));
        steps += result.steps;
        gameSeconds += result.seconds;
        failed += !result.finished || !result.errors.empty();
    }
    if (failed) state.SkipWithError("a match did not end cleanly");
    const double iterations = static_cast<double>(state.iterations());
    const double matchMicroseconds =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count() / iterations;
    state.SetItemsProcessed(state.iterations());
    // The set-up's part of a whole match, both measured in this run.
    if (setUpMicroseconds > 0.0) {
        state.counters["setup_us"] = setUpMicroseconds;
        state.counters["setup_share"] = setUpMicroseconds / matchMicroseconds;
    }
    state.counters["steps_per_match"] = static_cast<double>(steps) / iterations;
    state.counters["game_s_per_match"] = gameSeconds / iterations;
    engine::Log::SetSink({});
}
BENCHMARK(BM_IslandMatchPlayedThrough)->Unit(benchmark::kMicrosecond);

}  // namespace
