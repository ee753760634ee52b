// The nightly price step over the whole catalogue with a full price history: the shop scene with
// every set released and sixty nights of prices behind it, and three news events taking effect.
// Measured beside it in the same run: one card's price change on that history, and a copy of the
// history, which the step's cost should be compared with.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/testing/HeadlessGame.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/flow/GameTurnManager.h"
#include "game/market/CardPriceManager.h"
#include "game/market/ChangeCardPriceManager.h"
#include "scenes/GameScenes.h"
#include "tests/support/ShopProcessState.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kNights = 60;

// The shop scene on day 1 + kNights, every set released, one price point per card per night.
struct FullMarket {
    testsupport::TempFolder saves;
    std::unique_ptr<engine::test::HeadlessGame> game;
    ChangeCardPriceManager* news = nullptr;
    GameTurnManager* turns = nullptr;
    std::vector<CardPriceManager::EventRef> history;
    std::map<std::string, engine::Decimal> prices;

    FullMarket() {
        // The game first: it starts from a fresh engine state, the save folder among it.
        game = std::make_unique<engine::test::HeadlessGame>(1.0f / 60.0f);
        testsupport::ResetShopProcessState(saves.path());
        RandomUtility::ResetForTests(true, 77);
        GameScenes::RegisterAll();
        game->Start();
        engine::SceneManager::LoadScene("zedoRoda");
        game->Step(2);
        news = ManagerUtility::GetManager<ChangeCardPriceManager>();
        turns = ManagerUtility::GetManager<GameTurnManager>();
        for (const auto& set : CardLibraryManager::GlobalSetList()) {
            if (set->released) continue;
            CardLibraryManager::ReleaseSet(set->id);
            for (const std::int32_t id : set->cards) CardPriceManager::SetStartingCardPrice(id, true, false);
        }
        news->ongoingEvents.clear();
        for (int night = 0; night < kNights; ++night) {
            news->GlobalEventPriceChanges();
            ++turns->currentTurn;
        }
        history = CardPriceManager::cardPriceEvents;
        prices = CardPriceManager::cardPrices;
    }
    ~FullMarket() {
        engine::SceneManager::Reset();
        game.reset();
    }
    // Tonight's news: three events, each on a third of the catalogue.
    void PlanTonight() {
        news->ongoingEvents.clear();
        const auto cards = CardLibraryManager::GetAllCards();
        for (int e = 0; e < 3; ++e) {
            auto event = std::make_shared<Types::GlobalEvent>();
            event->category = Types::GlobalEventCategory::PriceChanges;
            event->turnNumber = turns->currentTurn + 1;
            for (std::size_t i = static_cast<std::size_t>(e); i < cards.size(); i += 3) {
                auto change = std::make_shared<Types::EventPriceChange>();
                change->card = cards[i];
                change->amount = e == 1 ? 0.9f : 1.1f;
                event->priceChanges.push_back(change);
            }
            news->ongoingEvents.push_back(event);
        }
    }
    void Restore() {
        CardPriceManager::cardPriceEvents = history;
        CardPriceManager::cardPrices = prices;
        news->pastEvents.clear();
    }
};

FullMarket& Market() {
    static FullMarket market;
    return market;
}

void BM_NightlyPriceStep(benchmark::State& state) {
    FullMarket& m = Market();
    for (auto _ : state) {
        state.PauseTiming();
        m.Restore();
        m.PlanTonight();
        state.ResumeTiming();
        m.news->GlobalEventPriceChanges();
    }
    state.counters["cards"] = static_cast<double>(CardLibraryManager::GetReleasedCards().size());
    state.counters["history"] = static_cast<double>(m.history.size());
}
BENCHMARK(BM_NightlyPriceStep)->Unit(benchmark::kMillisecond);

void BM_OneCardPriceChange(benchmark::State& state) {
    FullMarket& m = Market();
    m.Restore();
    const auto card = CardLibraryManager::GetCardById(0);
    for (auto _ : state) {
        CardPriceManager::ChangeCardPriceByProportion(engine::Decimal::Parse("1.01"), card, "", false, false, false);
        state.PauseTiming();
        CardPriceManager::cardPriceEvents.pop_back();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OneCardPriceChange)->Unit(benchmark::kMicrosecond);

void BM_CopyPriceHistory(benchmark::State& state) {
    FullMarket& m = Market();
    for (auto _ : state) {
        auto copy = m.history;
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_CopyPriceHistory)->Unit(benchmark::kMicrosecond);

}  // namespace
