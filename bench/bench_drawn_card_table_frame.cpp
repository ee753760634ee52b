// One drawn frame of the island's card table in software at 1280 x 720: the real table scene with
// a match dealt, then held (its delayed steps dropped) and dressed with full boards (five creatures
// and five supports a side, the supports face down), full hands (ten cards each) and stacked piles.
// Each case reports its frame time as a share of the 16.7 ms budget of 60 frames a second; the
// goal is a quarter of it. Beside the full table: the table as dealt, the full table with the
// pointer sweeping along the hand (the enlarged card changes), and the full table drawn whole
// (without the drawing shortcuts), so the figures of one run compare.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "engine/core/SceneManager.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/testing/HeadlessGame.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/TimerUtility.h"
#include "island/CardGameManager.h"
#include "island/CardGameMatchRunner.h"
#include "island/CardGameUiManager.h"
#include "island/CardInHandCollider.h"
#include "island/PlayingCardHandler.h"
#include "scenes/CardGameIslandScene.h"
#include "scenes/GameScenes.h"
#include "tests/support/ShopProcessState.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

using CardGameIsland::CardGameMatchRunner;
using CardGameIsland::CardGameUiManager;

struct Case {
    bool dressed = true;
    bool sweepPointer = false;
    bool shortcuts = true;
};

class BenchTable {
public:
    explicit BenchTable(const Case& c) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        testsupport::ResetShopProcessState(saves_.path());
        RandomUtility::ResetForTests(true, 77);
        CardGameIslandScene::tableMatch = CardGameIslandScene::TableMatch{};
        game_ = std::make_unique<engine::test::HeadlessGame>(1.0f / 60.0f);
        engine::SdlWindow::Options options;
        options.offscreen = true;
        options.drawEveryFrame = true;
        options.drawShortcuts = c.shortcuts;
        window_ = std::make_unique<engine::SdlWindow>(options);
        game_->SetRenderSystem(window_.get());
        GameScenes::RegisterAll();
        CardGameIslandScene::Register();
        game_->Start();
        engine::SceneManager::LoadScene("cardGameIsland");
        // Dealt, the areas projected, the opponent's first plays on the table; then held there.
        game_->StepSeconds(9.0f);
        TimerUtility::ClearTimers();
        if (c.dressed) Dress();
        game_->StepSeconds(1.0f);  // cards landed, the fan laid out, glyphs and textures in place
        sweep_ = c.sweepPointer;
    }
    ~BenchTable() {
        engine::SceneManager::Reset();
        game_->SetRenderSystem(nullptr);
        game_.reset();
        window_.reset();
        CardGameIslandScene::tableMatch.reset();
    }
    BenchTable(const BenchTable&) = delete;
    BenchTable& operator=(const BenchTable&) = delete;

    void Step() {
        if (sweep_) {
            frame_ = (frame_ + 1) % 120;
            const float x = 440.0f + 400.0f * static_cast<float>(frame_ < 60 ? frame_ : 120 - frame_) / 60.0f;
            game_->input().MoveMouseTo({x, 90.0f});
        }
        game_->Step();
    }
    std::size_t triangles() { return window_->lastTriangleCount(); }
    double repainted() { return window_->lastRepaintedShare(); }

private:
    void Dress() {
        auto& table = *ManagerUtility::GetManager<CardGameUiManager>();
        const auto cards = [](std::size_t n) {
            std::vector<std::int32_t> ids;
            for (std::size_t i = 0; i < n; ++i) ids.push_back(static_cast<std::int32_t>(i * 7 % 54));
            return CardGameMatchRunner::DeckFromIds(ids);
        };
        for (bool player : {true, false}) {
            auto& side = table.Side(player);
            const auto board = cards(10);
            for (std::size_t i = 0; i < 5; ++i) {
                if (auto* slot = side.creatureCards[i].Get(); !slot->cardInSpot) slot->ToggleCardInSpot(true, board[i]);
                if (auto* slot = side.supportCards[i].Get(); !slot->cardInSpot) slot->ToggleCardInSpot(true, board[5 + i]);
            }
            table.CreateDeck(player, cards(15));
            for (const auto& card : cards(8)) table.AnimateDiscardedCard(card, side, {0, 1.0f, player ? -3.0f : 3.0f});
        }
        for (CardGameIsland::CardInHandCollider* card : table.HandCards()) engine::Destroy(card->gameObject());
        for (const auto& card : cards(10)) {
            table.AddCardToHand(true, card);
            table.AddCardToHand(false, card);
        }
    }

    testsupport::TempFolder saves_;
    std::unique_ptr<engine::test::HeadlessGame> game_;
    std::unique_ptr<engine::SdlWindow> window_;
    bool sweep_ = false;
    int frame_ = 0;
};

// Two seconds of frames, three runs.
void Frames(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Iterations(120)->Repetitions(3)->ReportAggregatesOnly(true);
}

void BM_DrawnCardTableFrame(benchmark::State& state, Case c) {
    BenchTable table(c);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) table.Step();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
    state.counters["budget_ms"] = kFrameBudgetMs;
    state.counters["goal_ms"] = kFrameBudgetMs / 4.0;
    state.counters["share_of_budget"] = ms / kFrameBudgetMs;
    state.counters["triangles"] = static_cast<double>(table.triangles());
    state.counters["share_drawn_again"] = table.repainted();
}
BENCHMARK_CAPTURE(BM_DrawnCardTableFrame, as_dealt, Case{false, false, true})->Apply(Frames);
// The goal: full boards and hands.
BENCHMARK_CAPTURE(BM_DrawnCardTableFrame, full_boards_and_hands, Case{true, false, true})->Apply(Frames);
BENCHMARK_CAPTURE(BM_DrawnCardTableFrame, full_with_the_pointer_along_the_hand, Case{true, true, true})->Apply(Frames);
BENCHMARK_CAPTURE(BM_DrawnCardTableFrame, full_drawn_whole, Case{true, false, false})->Apply(Frames);

}  // namespace
