// The island run in the slot: written at the run's start and at each return to the map, resumed
// from the main menu on the node, deck, coins and map it was saved with, refused whole when the
// record does not fit the map or the catalogue, and closed when the run is lost or quit.
#include <set>

#include "IslandCardGameFixture.h"
#include "engine/core/Application.h"
#include "engine/math/Random.h"
#include "engine/storage/File.h"
#include <cerrno>
#include "engine/assets/Assets.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/SaveUtility.h"
#include "game/core/TextAccessor.h"
#include "island/IslandManager.h"
#include "island/IslandMapManager.h"
#include "support/TempFolder.h"

namespace islandtest {
namespace {

using CardGameIsland::IslandInventoryManager;
using engine::File;
using CardGameIsland::IslandMapManager;
using CardGameIsland::IslandNodeCollider;
using NodeType = IslandNodeCollider::IslandNodeType;
using State = IslandManager::CardGameIslandState;

// 0 (start) -> 1 -> 2 (Mystery) -> 3 (final).
void BuildGraph(IslandMapManager& map) {
    // The ids are not set here. The tests count on each node's id matching its place in this list,
    // so a new type put in the middle shifts the node numbers used below.
    for (const auto type : {NodeType::StartingNode, NodeType::Battle, NodeType::Mystery, NodeType::FinalBattle}) {
        auto node = std::make_unique<IslandNodeCollider>();
        node->nodeType = type;
        map.nodesParent.push_back(std::move(node));
    }
    // Stops one short of the end: with four nodes i runs 0, 1, 2, so the final battle gets no next
    // node. Writing i + 1 < size rather than i < size - 1 also keeps an empty list from wrapping
    // the unsigned size round.
    for (std::size_t i = 0; i + 1 < map.nodesParent.size(); ++i)
        map.nodesParent[i]->nextNodes = {map.nodesParent[i + 1].get()};
    map.nodesParent[0]->startingNode = true;
    // One icon for each node type, because the map refuses scene data in which a type it needs has
    // no icon.
    for (const auto t : EnumHelper::GetListOfEnumValues<NodeType>()) map.iconMapping.push_back({t, "icon"});
    map.battleNodeTypes = {NodeType::BattleBrain, NodeType::BattleBraun, NodeType::BattleBeauty};
    map.mysteryNodeTypes = {NodeType::FreeCard, NodeType::Shop, NodeType::Campfire};
}

// The fixture holds one island scene at a time. The game owns the components, and island, map and
// inventory merely point into it, so they are null before the first OpenIsland and go stale
// whenever the game is reset.
struct IslandRunSaveTest : IslandFixture {
    testsupport::TempFolder tmp;
    std::unique_ptr<engine::test::HeadlessGame> game;
    IslandManager* island = nullptr;
    IslandMapManager* map = nullptr;
    IslandInventoryManager* inventory = nullptr;
    // Filled by the switchScene callback set in OpenIsland, so a test can count the scene changes
    // asked for without one being made.
    std::vector<SceneUtility::Scene> switches;

    void SetUp() override {
        IslandFixture::SetUp();
        // Set before the SaveGame below, so that the slot is written under this test's own
        // temporary folder.
        engine::Application::SetPersistentDataPath(tmp / "data");
        BuildCatalogue(60, FourOfEach);
        // The run deck is drawn from released cards, so the whole catalogue is released before an
        // island is opened.
        CardLibraryManager::ReleaseCards(CardLibraryManager::GetAllCards());
        // The slot starts with no island run in it, so a record found later was put there by the
        // island. The turn, 4, is an arbitrary mark which shows that an island save keeps the
        // slot's other values.
        auto slot = std::make_shared<SaveUtility::SaveData>();
        slot->saveSlotIndex = 1;
        slot->gameTurn = 4;
        slot->setOrder = std::vector<std::int32_t>{0};
        ASSERT_TRUE(SaveUtility::SaveGame(slot));
        SceneCommunicatorUtility::currentSaveIndex = 1;
        SceneCommunicatorUtility::legendaryCardForCgi = Types::LegendaryCardUnlock::MakeLotsOfMoney;
    }
    void TearDown() override {
        // Removed first, as the hook is static and a test stopped by a failed ASSERT would
        // otherwise leave it in place for the next one.
        engine::File::SetFaultHookForTests(nullptr);
        game.reset();
        IslandFixture::TearDown();
    }

    // A fresh island scene, as a scene load makes it, under its own seed.
    void OpenIsland(int seed) {
        // The old scene is destroyed before the static managers and timers it used are cleared,
        // and both are cleared before the new scene registers its own. The caller must set
        // continueGame beforehand: false opens with the intro, true resumes a fitting record
        // straight on the map.
        game.reset();
        ManagerUtility::staticManagers.clear();
        TimerUtility::ResetForTests();
        SeedIslandRandom(seed);
        game = std::make_unique<engine::test::HeadlessGame>();
        engine::Application::SetPersistentDataPath(tmp / "data");  // the new loop reset it
        auto& root = game->Spawn("Island");
        root.AddComponent<ManagerUtility>();
        root.AddComponent<TimerUtility>();
        map = &root.AddComponent<IslandMapManager>();
        // The nodes must be in place before Start, since no scene file supplies them here.
        BuildGraph(*map);
        inventory = &root.AddComponent<IslandInventoryManager>();
        island = &root.AddComponent<IslandManager>();
        // Replaces the real scene change, which would take the test away from the island it is
        // looking at.
        island->switchScene = [this](SceneUtility::Scene s) { switches.push_back(s); };
        game->Start();
        game->Step();
        island->StartIsland();
    }
    // Reads the saves back through SaveUtility instead of asking the island, so the tests judge
    // what was really stored. Returns null when no saved data can be read.
    static std::shared_ptr<SaveUtility::SaveData> Stored() {
        auto root = SaveUtility::GetSavedData();
        return root ? (*root->saveSlots)[1] : nullptr;
    }
    // A run on node 1 with its deck drawn and 5 coins, saved by the return to the map.
    void PlayToNodeOne() {
        SceneCommunicatorUtility::continueGame = false;
        OpenIsland(5);
        // Long enough for the intro to end and the island to come to the map, which the next line
        // makes certain of.
        game->StepSeconds(4.5f);
        ASSERT_EQ(island->State(), State::Map);
        // Puts the player on the node directly, with no travelling and no battle. GetPlayerDeck is
        // then called for its side effect: a new run has no deck until it is first asked for.
        map->SetPlayerAtLoadedNode(1);
        inventory->GetPlayerDeck();
        // No time is stepped between this and the save, so the count on screen has not caught up
        // when the record is written.
        inventory->SetPlayerCoins(5);
        island->ReturnToMapAfterNode();
        ASSERT_TRUE(island->lastSave) << island->lastSave.error;
    }
};

TEST_F(IslandRunSaveTest, ANewRunIsSavedOnceItReachesTheMap) {
    SceneCommunicatorUtility::continueGame = false;
    OpenIsland(5);
    EXPECT_EQ(island->State(), State::IntroCutscene);
    game->StepSeconds(4.5f);
    EXPECT_EQ(island->State(), State::Map);
    EXPECT_EQ(map->CurrentState(), IslandMapManager::MapState::MapDialogue);  // first visit
    const auto slot = Stored();
    // Ends the test here when there is no record, because the next line dereferences it.
    ASSERT_TRUE(slot && slot->cardGameIslandSavedState);
    const auto& record = *slot->cardGameIslandSavedState;
    EXPECT_TRUE(record.onCardGameIsland);
    EXPECT_EQ(record.playerAtNodeId, 0);
    EXPECT_TRUE(record.playerDeck.empty());  // not drawn before the first battle
    EXPECT_EQ(record.islandNodes.size(), 4u);
    EXPECT_EQ(record.legendary, Types::LegendaryCardUnlock::MakeLotsOfMoney);
    EXPECT_FALSE(slot->cgiTutorialSeen);  // still on the starting node
    EXPECT_EQ(slot->gameTurn, 4);         // the rest of the slot kept
}

TEST_F(IslandRunSaveTest, ContinuingTheSlotResumesTheSameNodeDeckCoinsAndMap) {
    PlayToNodeOne();
    // Taken before OpenIsland destroys this scene. The serial numbers are copied out as strings
    // for the same reason, and they identify the individual copies, not just the kinds of card.
    const auto savedTypes = map->GetNodesForSaveData();
    std::vector<std::string> serials;
    for (const auto& c : inventory->playerDeck) serials.push_back(c->serialNumber);
    // The return to the map has already saved once with this legendary. The list checked below
    // must still have one entry, so saving again may not add a duplicate.
    island->SaveCgiState();  // a second save with the same legendary
    auto slot = Stored();
    EXPECT_TRUE(slot->cgiTutorialSeen);
    EXPECT_EQ(slot->legendariesBroughtToIsland,
              std::vector<Types::LegendaryCardUnlock>{Types::LegendaryCardUnlock::MakeLotsOfMoney});
    // The coins claimed just before the save are in it, not the count still on screen.
    EXPECT_EQ(slot->cardGameIslandSavedState->coins, 5);

    // Neither seed is the 5 the run was made with. A map that was drawn again instead of restored
    // would be likely to differ, and two seeds make a chance match less likely still.
    for (const int seed : {99, 12345}) {
        SCOPED_TRACE(seed);
        SceneCommunicatorUtility::continueGame = true;
        // A different legendary is handed over on purpose. Seeing MakeLotsOfMoney again at the end
        // proves that the record's value replaces it.
        SceneCommunicatorUtility::legendaryCardForCgi = Types::LegendaryCardUnlock::GivenByPhantomMask;
        OpenIsland(seed);
        EXPECT_TRUE(island->damagedRunMessage.empty()) << island->damagedRunMessage;
        EXPECT_EQ(island->State(), State::Map);  // no intro
        EXPECT_EQ(map->CurrentNode()->id, 1);
        EXPECT_EQ(map->CurrentState(), IslandMapManager::MapState::WaitingForNodeSelection);
        const auto types = map->GetNodesForSaveData();
        // The entries are pointers, so they are compared field by field and by position. The
        // hidden type of the Mystery node and the first battle mark must both come back as saved.
        for (std::size_t i = 0; i < types.size(); ++i) {
            EXPECT_EQ(types[i]->nodeType, savedTypes[i]->nodeType);
            EXPECT_EQ(types[i]->mysteryNode, savedTypes[i]->mysteryNode);
            EXPECT_EQ(types[i]->firstBattle, savedTypes[i]->firstBattle);
        }
        std::vector<std::string> resumed;
        for (const auto& c : inventory->playerDeck) resumed.push_back(c->serialNumber);
        // Comparing the lists also checks the order of the deck.
        EXPECT_EQ(resumed, serials);
        EXPECT_EQ(inventory->PlayerCoins(), 5);
        EXPECT_EQ(inventory->WarlockTokens(), 1);
        EXPECT_EQ(SceneCommunicatorUtility::legendaryCardForCgi, Types::LegendaryCardUnlock::MakeLotsOfMoney);
        game->StepSeconds(2.0f);
        EXPECT_EQ(inventory->PlayerCoins(), 5);  // no starting coins on a resumed run
    }
}

TEST_F(IslandRunSaveTest, ARecordThatDoesNotFitIsADamagedRunAndANewRunStarts) {
    PlayToNodeOne();
    struct Case {
        const char* what;
        std::function<void(SaveUtility::CardGameIslandSavedState&)> spoil;
    };
    // Each case breaks one thing in a record that otherwise fits. The map's ids run from 0 to 3,
    // so 42 and 17 name no node, and 999 is far beyond a catalogue of 60 cards.
    const std::vector<Case> cases = {
        {"standing on a node the map lacks", [](auto& r) { r.playerAtNodeId = 42; }},
        {"a node the map lacks", [](auto& r) { r.islandNodes.back()->id = 17; }},
        {"a card the catalogue lacks", [](auto& r) { r.playerDeck.front()->cardId = 999; }},
    };
    // Read once, before the loop, since each case overwrites the stored slot with its own damaged
    // record.
    const auto good = Stored();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto slot = SaveUtility::GetStoredSlot(1);
        auto record = std::make_shared<SaveUtility::CardGameIslandSavedState>(*good->cardGameIslandSavedState);
        // Copying the record copies just the pointers to its nodes and cards. Without these two
        // loops a spoil would write through to the good record, and the id 17 of the second case
        // would still be there in the third.
        for (auto& n : record->islandNodes) n = std::make_shared<SaveUtility::SavedCardGameIslandNode>(*n);
        for (auto& p : record->playerDeck) p = std::make_shared<SaveUtility::SavedPhysicalCard>(*p);
        c.spoil(*record);
        slot->cardGameIslandSavedState = record;
        // The save itself accepts the damaged record, so the refusal tested here happens when the
        // run is resumed.
        ASSERT_TRUE(SaveUtility::SaveGame(slot));
        SceneCommunicatorUtility::continueGame = true;
        OpenIsland(3);
        EXPECT_FALSE(island->damagedRunMessage.empty());
        EXPECT_EQ(island->State(), State::IntroCutscene);
        // Nothing is kept from a refused record: even when the standing node alone is wrong, the
        // deck is dropped as well and the player is back on node 0.
        EXPECT_TRUE(inventory->playerDeck.empty());
        EXPECT_EQ(map->CurrentNode()->id, 0);
    }
}

TEST_F(IslandRunSaveTest, AFailedSaveIsShownAsNotSaved) {
    PlayToNodeOne();
    game->StepSeconds(1.5f);
    // A good save raises the notification too, so the flag alone does not tell success from
    // failure. The text checked further down does.
    EXPECT_TRUE(map->saveGameNotificationShown);
    EXPECT_TRUE(island->lastSave);
    // A slot the game would not read back is refused by the save, and the map says so, in the
    // player's language.
    engine::Assets::SetRoot(CARDSHOP_DATA_DIR);
    // The texts are loaded before the fault hook is set, because from then on reads through File
    // fail.
    LocalisationUtility::Initialize(TextAccessor::LoadFromData()->localisation);
    LocalisationUtility::SetLanguage(LocalisationUtility::Language::French);
    // The hook returns an errno value to make a step fail and 0 to let it pass, so reading is
    // denied and the other steps work as usual.
    File::SetFaultHookForTests([](File::Step at, const std::string&) { return at == File::Step::Read ? EACCES : 0; });
    // Cleared by hand, or the check after the wait would pass on the notification left by the
    // first save.
    map->saveGameNotificationShown = false;
    island->ReturnToMapAfterNode();
    EXPECT_FALSE(island->lastSave);
    game->StepSeconds(1.5f);
    EXPECT_TRUE(map->saveGameNotificationShown);
    ASSERT_FALSE(island->lastSave.error.empty());
    EXPECT_EQ(map->saveGameNotification, "Partie non sauvegardée : " + island->lastSave.error);
    LocalisationUtility::ResetForTests();
    // The hook has to go before Stored is called, which needs to read the file again.
    File::SetFaultHookForTests(nullptr);
    EXPECT_TRUE(Stored()->cardGameIslandSavedState->onCardGameIsland);  // the last good save stands
}

TEST_F(IslandRunSaveTest, ALostOrQuitRunIsClosedInTheSlotOnTheWayToTheShop) {
    PlayToNodeOne();
    island->ReturnToShop();
    // The second call must change nothing: the list below holds a single switch to the shop.
    island->ReturnToShop();
    EXPECT_EQ(switches, std::vector<SceneUtility::Scene>{SceneUtility::Scene::ZedoRoda});
    EXPECT_TRUE(SceneCommunicatorUtility::triggerIslandLossCutscene);  // still for the shop to see
    // PlayToNodeOne set this to false, so the true seen here comes from ReturnToShop, and the shop
    // will continue the slot.
    EXPECT_TRUE(SceneCommunicatorUtility::continueGame);
    const auto slot = Stored();
    // The record stays in the slot with its flag turned off, and that flag is what keeps
    // IsLoadingCgiState from resuming it.
    EXPECT_FALSE(slot->cardGameIslandSavedState->onCardGameIsland);
    // Leaving the game now and continuing the slot opens no island run.
    EXPECT_FALSE(IslandManager::IsLoadingCgiState(slot));
}

TEST_F(IslandRunSaveTest, AStateChangeAskedForDuringATransitionFollowsIt) {
    PlayToNodeOne();
    // Lets the return to the map finish, so that the two requests below start from a settled
    // state.
    game->StepSeconds(2.0f);
    island->SwitchState(State::IntroCutscene, false);
    // Asked for while the switch to the intro is still under way. It has to wait its turn, neither
    // cutting the first one short nor getting lost: after 0.6 s the intro is the state, and after
    // 0.6 s more the map is.
    island->SwitchState(State::Map, false);
    game->StepSeconds(0.6f);
    EXPECT_EQ(island->State(), State::IntroCutscene);
    game->StepSeconds(0.6f);
    EXPECT_EQ(island->State(), State::Map);
    EXPECT_FALSE(island->transitioningStates);
}

}  // namespace
}  // namespace islandtest
