#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "island/CardPileUtility.h"

namespace engine {
class Scene;
}

namespace CardGameIsland {

class CardBattleManager;
class CardGameAiManager;
class CardGameLegendaryAbilityiesManager;
class CardGameManager;
class HeadlessCardTable;
class IslandInventoryManager;

// A whole island card-game match with no screen: the match's managers in a scene of their own,
// a table that presents nothing and keeps the match's log, and the opponent's decision procedure
// on one side or both. The clock jumps from one delayed step to the next, so a match of several
// game minutes takes milliseconds, and every random draw comes from the one random source seeded
// from the settings: a match under one seed plays the same, step for step, on every run.
//
// It takes over the process's scene state while it lives (scenes, registry, timers): it is for
// headless programs (tests, benchmarks, developer tools), never inside a running game. The card
// catalogue must be built and the sets the match uses released before.
class CardGameMatchRunner {
public:
    struct Settings {
        std::int32_t seed = 1;
        // Chooses the opponent's deck (Rizir, Vuv, Ghoastman, Sea..., Devevo).
        std::string opponentName = "Rizir";
        // The run deck the player brings (copied for the match).
        CardList playerDeck;
        // The opponent's decision procedure plays the player's side too; otherwise the caller
        // plays it through the managers.
        bool playerDecidedByAi = true;
        std::int32_t scoreToWin = 20;
        std::shared_ptr<Types::CardAbility> modifierAbility;
        std::int32_t modifierAmount = 0;
        // A match still running after this much game time counts as stuck.
        double maxSeconds = 4.0 * 3600.0;
        // Every card of the match is checked after each step: none in two places, none lost.
        bool checkCards = true;
        // The legendary card the player brings, with the run's warlock tokens; none: no legendary
        // on the table.
        std::optional<Types::LegendaryCardUnlock> legendary;
        std::int32_t warlockTokens = 0;
    };

    struct Result {
        bool finished = false;
        bool playerWon = false;
        std::int32_t playerTrophies = 0;
        std::int32_t opponentTrophies = 0;
        std::int32_t turns = 0;
        double seconds = 0.0;
        std::int64_t steps = 0;
        std::vector<std::string> log;
        // Anything that went wrong: a failed step, a broken invariant, a stall, the time limit.
        std::vector<std::string> errors;
    };

    explicit CardGameMatchRunner(Settings settings);
    ~CardGameMatchRunner();
    CardGameMatchRunner(const CardGameMatchRunner&) = delete;
    CardGameMatchRunner& operator=(const CardGameMatchRunner&) = delete;

    // Deals the match (the opponent's first Main Phase follows 5 s later).
    void Begin();
    // Runs the delayed steps in the order they fall due until `until` holds (checked after every
    // step), the match is over with nothing of it left to run, nothing is left to run at all, or
    // `seconds` more of game time have passed. True when `until` came to hold.
    bool RunUntil(const std::function<bool()>& until, double seconds);
    // Exactly `seconds` more of game time, every step due in it run.
    void RunFor(double seconds);
    // Begins, plays to the end and reports.
    Result Play();
    // One whole match.
    static Result PlayMatch(const Settings& settings);

    // New Mint copies of the catalogue cards, one per id.
    static CardList DeckFromIds(const std::vector<std::int32_t>& ids);

    CardGameManager& Game() const { return *game_; }
    CardBattleManager& Battle() const { return *battle_; }
    CardGameAiManager& OpponentAi() const { return *opponentAi_; }
    HeadlessCardTable& Table() const { return *table_; }
    IslandInventoryManager& Inventory() const { return *inventory_; }
    // Only with a legendary in the settings.
    CardGameLegendaryAbilityiesManager& Legendary() const;
    // Game time since the runner was made.
    double Seconds() const;
    std::int64_t Steps() const { return steps_; }
    const std::vector<std::string>& Errors() const { return errors_; }

private:
    void Step(float delta);
    void StepOnce();
    void CheckCards();
    Result Report() const;

    Settings settings_;
    engine::Loop loop_;
    engine::Scene* scene_ = nullptr;
    CardGameManager* game_ = nullptr;
    CardBattleManager* battle_ = nullptr;
    CardGameAiManager* opponentAi_ = nullptr;
    CardGameAiManager* playerAi_ = nullptr;
    HeadlessCardTable* table_ = nullptr;
    IslandInventoryManager* inventory_ = nullptr;
    CardGameLegendaryAbilityiesManager* legendary_ = nullptr;
    // Game time since the runner was made, summed from the frames' steps.
    double elapsed_ = 0.0;
    float previousMaximumDelta_ = 0.0f;
    std::int64_t steps_ = 0;
    std::size_t cardsInMatch_ = 0;
    std::vector<std::string> errors_;
    std::vector<const CardRef*> scratch_;
    struct LogHook;
    std::unique_ptr<LogHook> logHook_;
};

}  // namespace CardGameIsland
