// A battle node of the island map: the walk to it, its opponent and score, the match it opens at
// the table, and the arena modifier each kind of battle node leaves on that match.
#include "IslandCardGameFixture.h"
#include "engine/core/Application.h"
#include "game/core/types/CastTypes.h"
#include "island/CardGameAiManager.h"
#include "island/CardGameTutorialManager.h"
#include "island/IslandDataError.h"
#include "island/IslandManager.h"
#include "island/IslandMapManager.h"
#include "support/TempFolder.h"

namespace islandtest {
namespace {

using CardGameIsland::IslandInventoryManager;
using CardGameIsland::IslandMapManager;
using CardGameIsland::IslandNodeCollider;
using NodeType = IslandNodeCollider::IslandNodeType;
using State = IslandManager::CardGameIslandState;

// Leaves the building of the game to Open rather than SetUp, so that each test can choose the kind
// of battle node and one test can build several games in turn.
struct IslandBattleNodeTest : IslandFixture {
    testsupport::TempFolder tmp;
    std::unique_ptr<engine::test::HeadlessGame> game;
    // These pointers borrow components of the current game. Each call of Open sets them anew, and
    // they are stale once that game is reset.
    IslandManager* island = nullptr;
    IslandMapManager* map = nullptr;
    CardGameManager* cards = nullptr;
    CardGameIsland::HeadlessCardTable* table = nullptr;

    void SetUp() override {
        IslandFixture::SetUp();
        engine::Application::SetPersistentDataPath(tmp / "data");
        BuildCatalogue(160, MixedCard);
        CardLibraryManager::ReleaseCards(CardLibraryManager::GetAllCards());
        SceneCommunicatorUtility::currentSaveIndex = 1;
    }
    void TearDown() override {
        game.reset();
        IslandFixture::TearDown();
    }

    // Start (at 0, 0) -> one node of `type` at (100, 40), against Rizir for `score` trophies.
    void Open(NodeType type, std::int32_t score = 12) {
        // Seeded on each call, so every game starts from the same random sequence.
        SeedIslandRandom(3);
        game = std::make_unique<engine::test::HeadlessGame>();
        // Set again for each new game, so that it too works in the temporary folder.
        engine::Application::SetPersistentDataPath(tmp / "data");
        auto& root = game->Spawn("Island");
        root.AddComponent<ManagerUtility>();
        root.AddComponent<TimerUtility>();
        map = &root.AddComponent<IslandMapManager>();
        for (const auto t : {NodeType::StartingNode, type}) {
            auto node = std::make_unique<IslandNodeCollider>();
            node->nodeType = t;
            node->opponentName = "Rizir";
            node->scoreToWin = score;
            map->nodesParent.push_back(std::move(node));
        }
        map->nodesParent[0]->startingNode = true;
        // Made after the loop, when both nodes exist. The link is a plain pointer to a node that
        // nodesParent owns.
        map->nodesParent[0]->nextNodes = {map->nodesParent[1].get()};
        map->nodesParent[1]->position = {100.0f, 40.0f};
        for (const auto t : EnumHelper::GetListOfEnumValues<NodeType>()) map->iconMapping.push_back({t, "icon"});
        map->battleNodeTypes = {type};
        map->mysteryNodeTypes = {NodeType::Shop};
        root.AddComponent<IslandInventoryManager>();
        island = &root.AddComponent<IslandManager>();
        auto rizir = std::make_shared<CastRecords::NPC>();
        rizir->name = "Rizir";
        island->opponents = {rizir};
        // The order counts: the brain node takes the first name, the braun node the second and the
        // beauty node the third.
        island->modifierAbilityNames = {"ability0", "ability1", "ability2"};
        island->charactersEncountered = {"Rizir"};  // met: the match opens without its introduction
        // Replaced by a function that does nothing, so a request to change scene has no effect in
        // the test.
        island->switchScene = [](SceneUtility::Scene) {};
        cards = &root.AddComponent<CardGameManager>();
        root.AddComponent<CardBattleManager>();
        root.AddComponent<CardGameIsland::CardGameAiManager>();
        root.AddComponent<CardGameIsland::CardGameTutorialManager>();
        table = &root.AddComponent<CardGameIsland::HeadlessCardTable>();
        game->Start();
        game->Step();
        // Once the components have started, the player is put on the first node and the map waits
        // for a choice, which is the position from which NodeSelected can send the player off.
        map->SetPlayerAtStartingNode();
        map->SwitchMapState(IslandMapManager::MapState::WaitingForNodeSelection);
        island->SwitchState(State::Map, true);
    }
};

TEST_F(IslandBattleNodeTest, TheWalkEndsOnTheNodeAndItsBattleOpensAtTheTable) {
    Open(NodeType::BattleNoModifier, 12);
    map->NodeSelected(*map->nodesParent[1]);
    EXPECT_EQ(map->CurrentState(), IslandMapManager::MapState::TravellingToNextNode);
    // Part of the way along the path: the wide bounds of 20 and 80 show that the player is moving,
    // without tying the test to an exact speed.
    game->StepSeconds(0.75f);
    EXPECT_GT(map->playerPosition.x, 20.0f);
    EXPECT_LT(map->playerPosition.x, 80.0f);
    EXPECT_EQ(island->State(), State::Map);
    game->StepSeconds(1.0f);  // arrived: standing on the node, resolving half a second later
    // The walk has to end exactly on the node's position, not merely close to it.
    EXPECT_FLOAT_EQ(map->playerPosition.x, 100.0f);
    EXPECT_FLOAT_EQ(map->playerPosition.y, 40.0f);
    EXPECT_EQ(map->playerSprite, map->playerStanding);
    game->StepSeconds(2.0f);
    EXPECT_EQ(island->State(), State::Battle);
    ASSERT_TRUE(cards->CurrentOpponent());
    EXPECT_EQ(cards->CurrentOpponent()->name, "Rizir");
    EXPECT_EQ(CardGameManager::scoreToWin, 12);
    // Passes as long as the player holds cards in the deck or in the hand, so it does not depend
    // on how far the dealing has got.
    EXPECT_FALSE(cards->playerGameState.deck.empty() && cards->playerGameState.hand.empty());
}

TEST_F(IslandBattleNodeTest, EachKindOfBattleNodeLeavesItsModifierOnTheMatch) {
    struct Case {
        NodeType type;
        int ability;  // -1: no modifier
        int amount;
    };
    // The three named kinds each give +3 to their own ability. The other three must leave no
    // modifier at all, neither an ability nor an amount.
    for (const Case c : {Case{NodeType::BattleBrain, 0, 3}, Case{NodeType::BattleBraun, 1, 3},
                         Case{NodeType::BattleBeauty, 2, 3}, Case{NodeType::Battle, -1, 0},
                         Case{NodeType::BattleNoModifier, -1, 0}, Case{NodeType::FinalBattle, -1, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The managers and timers are kept in static state that outlives a game. They are cleared
        // after the old game is gone and before Open builds the next, so that no case starts with
        // what the last one left behind.
        game.reset();
        ManagerUtility::staticManagers.clear();
        TimerUtility::ResetForTests();
        Open(c.type);
        map->NodeSelected(*map->nodesParent[1]);
        game->StepSeconds(5.0f);  // walk, arrival, blackout, the match's opening
        ASSERT_EQ(island->State(), State::Battle);
        if (c.ability < 0) {
            // The ability has to be null here, and the amount of 0 is checked below for the same
            // case.
            EXPECT_FALSE(cards->currentModifierAbility);
        } else {
            ASSERT_TRUE(cards->currentModifierAbility);
            EXPECT_EQ(cards->currentModifierAbility->id, c.ability);
        }
        EXPECT_EQ(cards->currentModifierAmount, c.amount);
    }
}

TEST_F(IslandBattleNodeTest, AnUnknownOpponentOrModifierAbilityIsNamedBeforeTheRunStarts) {
    Open(NodeType::BattleBrain);
    EXPECT_EQ(island->CheckBattleNodes(), "");
    island->modifierAbilityNames[0] = "nothing";
    EXPECT_NE(island->CheckBattleNodes().find("no ability called 'nothing'"), std::string::npos);
    // Put back before the opponent's name is spoiled, so that the second message can only come
    // from the opponent.
    island->modifierAbilityNames[0] = "ability0";
    map->nodesParent[1]->opponentName = "Nobody";
    EXPECT_NE(island->CheckBattleNodes().find("'Nobody'"), std::string::npos);
    // Reached anyway, the node says so instead of opening a match against no one.
    map->currentNode = map->nodesParent[1].get();
    EXPECT_THROW(island->ResolveCurrentNode(), CardGameIsland::IslandDataError);
}

}  // namespace
}  // namespace islandtest
