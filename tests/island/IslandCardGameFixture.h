#pragma once
// A card catalogue made in code for the island card game's tests, and a match to play on it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/HeadlessGame.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/TimerUtility.h"
#include "island/CardBattleManager.h"
#include "island/CardGameManager.h"
#include "island/CardGameMatchRunner.h"
#include "island/HeadlessCardTable.h"
#include "island/IslandInventoryManager.h"
#include "support/LoggedErrors.h"

namespace islandtest {

using CardGameIsland::CardList;
using CardGameIsland::CardRef;
using Types::CardColour;
using Types::CardRarity;

// The abilities beat each other in a ring: 0 beats 1, 1 beats 2, ... 5 beats 0.
constexpr int kAbilities = 6;

struct CardSpec {
    CardColour colour = CardColour::Green;
    CardRarity rarity = CardRarity::Common;
    std::int32_t power = 1;
    std::int32_t ability = 0;
};

// The catalogue holds `count` cards, card i as `spec(i)` says, named "C<i>"; none is released.
inline void BuildCatalogue(int count, const std::function<CardSpec(int)>& spec) {
    CardLibraryManager::ResetForTests();
    for (int a = 0; a < kAbilities; ++a) {
        auto ability = std::make_shared<Types::CardAbility>();
        ability->id = a;
        ability->name = "Ability" + std::to_string(a);
        ability->counterableId = (a + 1) % kAbilities;
        ability->counteredById = (a + kAbilities - 1) % kAbilities;
        CardLibraryManager::abilities.push_back(ability);
    }
    for (int i = 0; i < count; ++i) {
        const CardSpec s = spec(i);
        auto card = std::make_shared<Types::Card>();
        card->id = i;
        card->name = "C" + std::to_string(i);
        card->colour = s.colour;
        card->rarity = s.rarity;
        card->power = s.power;
        card->ability = CardLibraryManager::abilities.at(static_cast<std::size_t>(s.ability));
        CardLibraryManager::cardList.push_back(card);
    }
    CardLibraryManager::LockAllSets();
}

// A mixed catalogue for whole matches: the five colours, every rarity, powers 1 to 8.
inline CardSpec MixedCard(int i) {
    CardSpec s;
    s.colour = static_cast<CardColour>(i % 5);
    s.rarity = i % 9 == 0 ? CardRarity::Rare : i % 3 == 0 ? CardRarity::Uncommon : CardRarity::Common;
    s.power = 1 + (i * 7) % 8;
    s.ability = (i / 5) % kAbilities;
    return s;
}

// Card c*100 + p*10 + a: colour c, power p, ability a.
inline CardSpec ColourPowerAbility(int id) {
    CardSpec s;
    s.colour = static_cast<CardColour>(id / 100);
    s.power = id / 10 % 10;
    s.ability = id % 10 % kAbilities;
    return s;
}
constexpr int G = 0, B = 100, Y = 200;

inline CardRef Copy(int id) { return CardGameIsland::CardGameMatchRunner::DeckFromIds({id}).front(); }
inline CardList Copies(const std::vector<int>& ids) {
    return CardGameIsland::CardGameMatchRunner::DeckFromIds({ids.begin(), ids.end()});
}

// Fresh process state for every test.
struct IslandFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;

    void SetUp() override {
        engine::test::HeadlessGame::ResetEngineState();
        ManagerUtility::staticManagers.clear();
        TimerUtility::ResetForTests();
        SceneCommunicatorUtility::ResetForTests();
        CardGameIsland::CardGameManager::scoreToWin = 20;
        CardGameIsland::CardGameManager::playAreaLimit = 5;
    }
    void TearDown() override {
        loggedErrors.Verify();
        engine::test::HeadlessGame::ResetEngineState();
        ManagerUtility::staticManagers.clear();
        TimerUtility::ResetForTests();
        CardLibraryManager::ResetForTests();
        RandomUtility::ResetForTests(false, 0);
    }
};

}  // namespace islandtest

namespace islandtest {

using CardGameIsland::CardBattleManager;
using CardGameIsland::CardGameManager;
using CardGameIsland::CardGameMatchRunner;
using Phase = CardGameManager::CardGameState;
using Stage = CardBattleManager::CardBattleUiState;

// One match on the catalogue of the test, the player's side played by the test itself.
struct MatchFixture : IslandFixture {
    std::unique_ptr<CardGameMatchRunner> runner;

    void TearDown() override {
        runner.reset();
        IslandFixture::TearDown();
    }
    CardGameMatchRunner& Open(CardGameMatchRunner::Settings settings = {}) {
        settings.playerDecidedByAi = false;
        if (settings.playerDeck.empty()) settings.playerDeck = Copies({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        runner = std::make_unique<CardGameMatchRunner>(std::move(settings));
        return *runner;
    }
    CardGameManager& Game() { return runner->Game(); }
    CardBattleManager& Battle() { return runner->Battle(); }
    CardGameManager::PlayerCardGameState& Side(bool player) { return Game().GetState(player); }
    bool RunTo(const std::function<bool()>& until, double seconds = 600.0) { return runner->RunUntil(until, seconds); }
    bool RunToPhase(bool playersTurn, Phase phase, double seconds = 600.0) {
        return RunTo([&] { return Game().PlayersTurn() == playersTurn && Game().CurrentGameState() == phase; },
                     seconds);
    }
    // Sets the phase and the turn without handing them to anyone (the procedures are called by hand).
    void Stand(bool playersTurn, Phase phase) {
        Game().playersTurn = playersTurn;
        Game().currentGameState = phase;
    }
    bool Logged(const std::string& fragment) const {
        for (const auto& line : runner->Table().log)
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }
};

}  // namespace islandtest
