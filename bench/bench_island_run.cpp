// A whole island run with no screen, on the shipped catalogue: the map generated from its bags
// under the run's seed, the 22-card run deck drawn, and the path walked from the start to the
// final battle, every battle on the way played through with the opponent's decision procedure on
// both sides (the arena's bonus on the boosted nodes, the Island Master's longer match at the
// end). The stops between battles cost next to nothing and are walked past. Beside the run's time,
// measured in the same run: one match's, so that a run reads as so many matches.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/RandomUtility.h"
#include "game/core/TextAccessor.h"
#include "game/core/TimerUtility.h"
#include "island/CardGameMatchRunner.h"
#include "island/IslandInventoryManager.h"
#include "island/IslandMapManager.h"
#include "island/IslandNodeCollider.h"

namespace {

using CardGameIsland::CardGameMatchRunner;
using CardGameIsland::IslandInventoryManager;
using CardGameIsland::IslandMapManager;
using CardGameIsland::IslandNodeCollider;
using NodeType = IslandNodeCollider::IslandNodeType;

const std::vector<std::string>& Opponents() {
    static const std::vector<std::string> names = {"Rizir", "Vuv", "Ghoastman", "Seaman", "Devevo"};
    return names;
}

void LoadCatalogue() {
    if (!CardLibraryManager::cardList.empty()) return;
    engine::Assets::SetRoot(CARDSHOP_DATA_DIR);
    CardLibraryManager::GenerateLibraryFromFile(*TextAccessor::LoadFromData());
    for (std::int32_t set : {0, 1, 2}) CardLibraryManager::ReleaseSet(set);
}

void Seed(std::int32_t seed) {
    RandomUtility::forceSeed = true;
    RandomUtility::seed = seed;
    engine::Random::InitState(seed);
    RandomUtility::intialized = true;
}

// An island of the size the game's: a start, five columns of two or three stops whose battles,
// Mysteries, campfires and vending machines come out of the map's bags, and the final battle.
void BuildIsland(IslandMapManager& map) {
    const std::vector<std::vector<NodeType>> columns = {
        {NodeType::Battle, NodeType::Battle},
        {NodeType::Battle, NodeType::Mystery, NodeType::Battle},
        {NodeType::Campfire, NodeType::BattleNoModifier},
        {NodeType::Battle, NodeType::Shop, NodeType::Mystery},
        {NodeType::Battle, NodeType::Campfire},
    };
    map.nodesParent.clear();
    const auto add = [&map](NodeType type) {
        auto node = std::make_unique<IslandNodeCollider>();
        node->nodeType = type;
        node->opponentName = Opponents()[map.nodesParent.size() % Opponents().size()];
        node->scoreToWin = type == NodeType::FinalBattle ? 20 : 12;
        map.nodesParent.push_back(std::move(node));
        return map.nodesParent.back().get();
    };
    IslandNodeCollider* start = add(NodeType::StartingNode);
    start->startingNode = true;
    std::vector<IslandNodeCollider*> previous = {start};
    for (const auto& column : columns) {
        std::vector<IslandNodeCollider*> current;
        for (const auto type : column) current.push_back(add(type));
        for (std::size_t i = 0; i < previous.size(); ++i) {
            previous[i]->nextNodes.push_back(current[i % current.size()]);
            if (current.size() > 1) previous[i]->nextNodes.push_back(current[(i + 1) % current.size()]);
        }
        previous = current;
    }
    IslandNodeCollider* last = add(NodeType::FinalBattle);
    for (auto* node : previous) node->nextNodes.push_back(last);
    for (const auto t : {NodeType::Battle, NodeType::Shop, NodeType::Mystery, NodeType::FinalBattle, NodeType::BattleBrain,
                         NodeType::BattleBraun, NodeType::BattleBeauty, NodeType::Campfire, NodeType::FreeCard,
                         NodeType::StartingNode, NodeType::BattleNoModifier})
        map.iconMapping.push_back({t, "icon"});
    map.battleNodeTypes = {NodeType::BattleBrain, NodeType::BattleBraun, NodeType::BattleBeauty, NodeType::Shop,
                           NodeType::Campfire};
    map.mysteryNodeTypes = {NodeType::FreeCard, NodeType::Shop, NodeType::Campfire};
}

std::shared_ptr<Types::CardAbility> AbilityNamed(const std::string& name) {
    for (const auto& ability : CardLibraryManager::abilities) {
        std::string lower = ability->name;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower == name) return ability;
    }
    return nullptr;
}

bool IsBattle(NodeType type) {
    switch (type) {
    case NodeType::Battle:
    case NodeType::BattleNoModifier:
    case NodeType::FinalBattle:
    case NodeType::BattleBrain:
    case NodeType::BattleBraun:
    case NodeType::BattleBeauty: return true;
    default: return false;
    }
}

struct RunResult {
    int matches = 0;
    bool failed = false;
    bool won = false;
    double matchSeconds = 0.0;  // wall time spent in the matches
};

// One run under the seed: the player's path takes a stop at random among the next ones.
RunResult PlayRun(std::int32_t seed) {
    Seed(seed);
    IslandMapManager map;
    BuildIsland(map);
    map.Initialize();
    IslandInventoryManager inventory;
    const CardGameIsland::CardList deck = inventory.GetPlayerDeck();

    RunResult result;
    const IslandNodeCollider* node = map.StartingNode();
    while (node && !node->nextNodes.empty()) {
        node = node->nextNodes[static_cast<std::size_t>(
            RandomUtility::Range(0, static_cast<std::int32_t>(node->nextNodes.size())))];
        if (!IsBattle(node->nodeType)) continue;
        CardGameMatchRunner::Settings settings;
        settings.seed = seed * 31 + result.matches;
        settings.opponentName = node->opponentName;
        settings.playerDeck = CardGameMatchRunner::DeckFromIds([&deck] {
            std::vector<std::int32_t> ids;
            for (const auto& card : deck) ids.push_back(card->card->id);
            return ids;
        }());
        settings.scoreToWin = node->scoreToWin;
        settings.checkCards = false;
        const char* boosted = node->nodeType == NodeType::BattleBrain   ? "brain"
                              : node->nodeType == NodeType::BattleBraun ? "braun"
                              : node->nodeType == NodeType::BattleBeauty ? "beauty"
                                                                         : nullptr;
        if (boosted) {
            settings.modifierAbility = AbilityNamed(boosted);
            settings.modifierAmount = 3;
        }
        const auto started = std::chrono::steady_clock::now();
        const auto match = CardGameMatchRunner::PlayMatch(settings);
        result.matchSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        ++result.matches;
        if (!match.finished || !match.errors.empty()) {
            result.failed = true;
            return result;
        }
        // A lost battle ends the trip; the simulated player walks on, so that every run is as long.
        result.won = match.playerWon && node->nodeType == NodeType::FinalBattle;
    }
    return result;
}

void BM_IslandRunSimulated(benchmark::State& state) {
    engine::Log::SetSink([](const engine::LogEntry&) {});
    LoadCatalogue();
    std::int32_t seed = 1;
    std::int64_t matches = 0, failed = 0, won = 0;
    double inMatches = 0.0;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const RunResult run = PlayRun(seed++);
        matches += run.matches;
        inMatches += run.matchSeconds;
        failed += run.failed;
        won += run.won;
    }
    TimerUtility::ClearTimers();
    engine::Log::SetSink({});
    if (failed) state.SkipWithError("a match of a run did not end cleanly");
    const double runs = static_cast<double>(state.iterations());
    const double runMicroseconds =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count() / runs;
    const double matchMicroseconds = matches ? inMatches * 1e6 / static_cast<double>(matches) : 0.0;
    state.counters["matches_per_run"] = static_cast<double>(matches) / runs;
    state.counters["match_us"] = matchMicroseconds;
    state.counters["run_in_matches"] = matchMicroseconds > 0.0 ? runMicroseconds / matchMicroseconds : 0.0;
    state.counters["final_won_share"] = static_cast<double>(won) / runs;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IslandRunSimulated)->Unit(benchmark::kMillisecond);

}  // namespace
