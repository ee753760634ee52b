// The island run: the map's generation under a seed and its bags, the node choice, the coins and
// the run deck, and the run's save and resume through the slot.
#include <algorithm>
#include <map>
#include <set>

#include "IslandCardGameFixture.h"
#include "engine/core/Application.h"
#include "engine/math/Random.h"
#include "game/core/SaveUtility.h"
#include "island/IslandDataError.h"
#include "island/IslandManager.h"
#include "island/IslandMapManager.h"
#include "support/TempFolder.h"

namespace islandtest {
namespace {

using CardGameIsland::IslandDataError;
using CardGameIsland::IslandInventoryManager;
using CardGameIsland::IslandMapManager;
using CardGameIsland::IslandNodeCollider;
using NodeType = IslandNodeCollider::IslandNodeType;
using State = IslandManager::CardGameIslandState;

// 0 (start) -> 1, 2 -> 3 (Mystery) -> 4 (no modifier) -> 5 -> 6 (final).
void BuildGraph(IslandMapManager& map) {
    // Three Battle nodes, at places 1, 2 and 5, take their types from the battle bag. The Mystery
    // node takes its own from the mystery bag, and the remaining types are fixed.
    const std::vector<NodeType> types = {NodeType::StartingNode,     NodeType::Battle, NodeType::Battle,
                                         NodeType::Mystery,          NodeType::BattleNoModifier,
                                         NodeType::Battle,           NodeType::FinalBattle};
    map.nodesParent.clear();
    for (const auto type : types) {
        auto node = std::make_unique<IslandNodeCollider>();
        node->nodeType = type;
        // A recognisable text, so a test can tell whether generation kept or replaced it.
        node->descriptionText = "scene text";
        map.nodesParent.push_back(std::move(node));
    }
    // The links are plain pointers into nodes that nodesParent owns. They are set after the nodes
    // are all made, since a link can refer to a node further down the list.
    auto n = [&](int i) { return map.nodesParent[static_cast<std::size_t>(i)].get(); };
    n(0)->startingNode = true;
    n(0)->nextNodes = {n(1), n(2)};
    n(1)->nextNodes = {n(3)};
    n(2)->nextNodes = {n(3)};
    n(3)->nextNodes = {n(4)};
    n(4)->nextNodes = {n(5)};
    n(5)->nextNodes = {n(6)};
    // The name carries the type's number, so the icon a node ends up with tells which type it
    // shows as, even when its real type is hidden.
    for (const auto t : EnumHelper::GetListOfEnumValues<NodeType>())
        map.iconMapping.push_back({t, "icon" + std::to_string(static_cast<int>(t))});
    // Five types for three Battle nodes: the bag is not used up, so a repeat among those nodes
    // would be an error.
    map.battleNodeTypes = {NodeType::BattleBrain, NodeType::BattleBraun, NodeType::BattleBeauty, NodeType::Shop,
                           NodeType::Campfire};
    map.mysteryNodeTypes = {NodeType::FreeCard, NodeType::Shop, NodeType::Campfire};
}

// Lists the types in node order, which lets two maps be compared with one check. The name does not
// get in the way of Types::Card further down, because a function is ignored when a name before ::
// is looked up.
std::vector<NodeType> Types(const IslandMapManager& map) {
    std::vector<NodeType> types;
    for (const auto* node : map.islandNodeColliders) types.push_back(node->nodeType);
    return types;
}

// Works on the map alone, without a game loop. Generation draws random numbers, so a test seeds
// first and then calls the map; SetUp just lays out the graph.
struct IslandMapTest : IslandFixture {
    IslandMapManager map;
    void SetUp() override {
        IslandFixture::SetUp();
        BuildGraph(map);
    }
};

TEST_F(IslandMapTest, GenerationDrawsTheBagsWithoutRepeatsAndMarksTheFirstBattle) {
    SeedIslandRandom(7);
    map.Initialize();
    const auto types = Types(map);
    // Nodes 1, 2 and 5 are the Battle nodes: three different types of the five in the bag.
    const std::set<NodeType> drawn = {types[1], types[2], types[5]};
    // A set drops duplicates, so three entries mean that the three draws were all different.
    EXPECT_EQ(drawn.size(), 3u);
    for (const auto t : drawn)
        EXPECT_NE(std::find(map.battleNodeTypes.begin(), map.battleNodeTypes.end(), t), map.battleNodeTypes.end());
    std::vector<bool> first;
    for (const auto* node : map.islandNodeColliders) first.push_back(node->firstBattle);
    // Nodes 1 and 2 both follow the start, yet just node 1 carries the first battle mark.
    EXPECT_EQ(first, (std::vector<bool>{false, true, false, false, false, false, false}));
    EXPECT_EQ(types[4], NodeType::BattleNoModifier);
    EXPECT_EQ(types[6], NodeType::FinalBattle);

    // The Mystery node hides a type of its bag and shows as Mystery with its scene text.
    const auto* mystery = map.islandNodeColliders[3];
    // nodeType now holds the hidden type that was drawn, and mysteryNode is what still tells that
    // the node was a Mystery. The empty modifier icon keeps the hidden type from showing.
    EXPECT_TRUE(mystery->mysteryNode);
    EXPECT_NE(std::find(map.mysteryNodeTypes.begin(), map.mysteryNodeTypes.end(), mystery->nodeType),
              map.mysteryNodeTypes.end());
    EXPECT_EQ(mystery->iconName, "icon2");
    EXPECT_EQ(mystery->descriptionText, "scene text");
    EXPECT_TRUE(mystery->modifierIconName.empty());
    EXPECT_FALSE(map.islandNodeColliders[0]->focusable);

    // The same seed makes the same map; the second Initialize changes nothing.
    map.Initialize();
    EXPECT_EQ(Types(map), types);
    IslandMapManager again;
    BuildGraph(again);
    // Seeded again because the first map's draws have moved the random sequence on. Without this
    // the second map would be drawn from a later point and could differ.
    SeedIslandRandom(7);
    again.Initialize();
    EXPECT_EQ(Types(again), types);
}

TEST_F(IslandMapTest, ABagIsUsedWholeBeforeItRefills) {
    // Two types for three Battle nodes, so the bag must refill once. The count goes 2, 1, 0, back
    // to 2 and then 1, which is the size checked at the end.
    map.battleNodeTypes = {NodeType::BattleBrain, NodeType::BattleBraun};
    SeedIslandRandom(3);
    map.Initialize();
    const auto types = Types(map);
    EXPECT_NE(types[1], types[2]);          // the first two draws empty the bag
    EXPECT_EQ(map.availableBattleNodeTypes.size(), 1u);  // the third refilled it and took one
}

TEST_F(IslandMapTest, SceneDataTheMapCannotUseIsAClearErrorAtInitialize) {
    // Each case takes a good graph and breaks one thing in it, so the error can be put down to
    // that one change.
    struct Case {
        const char* what;
        std::function<void(IslandMapManager&)> spoil;
    };
    const std::vector<Case> cases = {
        {"an empty battle bag", [](IslandMapManager& m) { m.battleNodeTypes.clear(); }},
        {"an empty mystery bag", [](IslandMapManager& m) { m.mysteryNodeTypes.clear(); }},
        {"bags that only ever give Battle to a Mystery node",
         [](IslandMapManager& m) {
             // Neither bag is empty here, but neither holds a type that a Mystery node may become.
             // This has to end in an error as well, not in endless drawing.
             m.battleNodeTypes = {NodeType::Battle};
             m.mysteryNodeTypes = {NodeType::Battle};
         }},
        {"no icon for Mystery",
         [](IslandMapManager& m) {
             std::erase_if(m.iconMapping, [](const auto& i) { return i.nodeType == NodeType::Mystery; });
         }},
        {"no starting node", [](IslandMapManager& m) { m.nodesParent[0]->startingNode = false; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new map for each case, as the fixture's own would carry the damage of one case into
        // the next.
        IslandMapManager m;
        BuildGraph(m);
        c.spoil(m);
        SeedIslandRandom(1);
        // The last case clears just the startingNode flag and leaves the node's type as
        // StartingNode, so it is the flag that the map goes by.
        EXPECT_THROW(m.Initialize(), IslandDataError);
    }
}

TEST_F(IslandMapTest, NodeSelectionLightsTheNextNodesAndLinksThemInACircle) {
    SeedIslandRandom(1);
    // Initialize is not called here, yet the node list is filled afterwards, so placing the player
    // is enough to get a generated map.
    map.SetPlayerAtStartingNode();
    map.SwitchMapState(IslandMapManager::MapState::WaitingForNodeSelection);
    auto* n1 = map.islandNodeColliders[1];
    auto* n2 = map.islandNodeColliders[2];
    EXPECT_TRUE(n1->selectable && n2->selectable && n1->active);
    EXPECT_FALSE(map.islandNodeColliders[3]->selectable || map.islandNodeColliders[3]->active);
    // With two nodes on offer the circle is as short as it can be: from node 1 both up and down
    // lead to node 2, and down from node 2 leads back to node 1.
    EXPECT_EQ(n1->downSelectionObject, n2);
    EXPECT_EQ(n1->upSelectionObject, n2);
    EXPECT_EQ(n2->downSelectionObject, n1);

    // A node not offered cannot be chosen; an offered one is, and nothing is offered on the way.
    map.NodeSelected(*map.islandNodeColliders[3]);
    EXPECT_EQ(map.CurrentNode(), map.islandNodeColliders[0]);
    map.NodeSelected(*n1);
    // The current node changes at the moment of choice, not on arrival: the state is still
    // travelling while CurrentNode is already node 1.
    EXPECT_EQ(map.CurrentNode(), n1);
    EXPECT_EQ(map.CurrentState(), IslandMapManager::MapState::TravellingToNextNode);
    EXPECT_FALSE(n2->selectable);

    // A single next node links up to itself and down to nothing.
    map.SwitchMapState(IslandMapManager::MapState::WaitingForNodeSelection);
    auto* n3 = map.islandNodeColliders[3];
    EXPECT_EQ(n3->upSelectionObject, n3);
    EXPECT_EQ(n3->downSelectionObject, nullptr);
}

// Unlike the map tests this needs a running game, because the coin display follows game time. The
// game owns the inventory, so the pointer is good until the game is reset in TearDown.
struct IslandInventoryTest : IslandFixture {
    std::unique_ptr<engine::test::HeadlessGame> game;
    IslandInventoryManager* inventory = nullptr;
    void SetUp() override {
        IslandFixture::SetUp();
        BuildCatalogue(60, FourOfEach);
        // Releases the whole catalogue. A test that needs fewer cards locks the sets again and
        // releases its own choice.
        CardLibraryManager::ReleaseCards(CardLibraryManager::GetAllCards());
        game = std::make_unique<engine::test::HeadlessGame>();
        auto& root = game->Spawn("Island");
        root.AddComponent<ManagerUtility>();
        root.AddComponent<TimerUtility>();
        inventory = &root.AddComponent<IslandInventoryManager>();
        game->Start();
        game->Step();
        // Seeded after the first step, so that nothing drawn while the scene starts can shift the
        // sequence the tests use.
        SeedIslandRandom(11);
    }
    void TearDown() override {
        game.reset();
        IslandFixture::TearDown();
    }
};

TEST_F(IslandInventoryTest, CoinsChangeAtOnceAndOnlyTheirDisplayWaits) {
    // The first change is made at 0 s and the purchases at 0.3 s. At 0.9 s the first one's 0.8 s
    // are over, and at 1.4 s so are those of the purchases, which end at 1.1 s.
    inventory->SetPlayerCoins(10);
    EXPECT_EQ(inventory->PlayerCoins(), 10);
    EXPECT_EQ(inventory->coinCount, "x0");
    EXPECT_TRUE(inventory->deltaCoinCountShown);
    // Two purchases within 0.8 s: each spends from what the other left.
    game->StepSeconds(0.3f);
    inventory->SetPlayerCoins(inventory->PlayerCoins() - 4);
    inventory->SetPlayerCoins(inventory->PlayerCoins() - 4);
    EXPECT_EQ(inventory->PlayerCoins(), 2);
    EXPECT_NE(inventory->deltaCoinCount.find("-4"), std::string::npos);
    // The first change's time is up: the count on screen follows, the later delta stays.
    game->StepSeconds(0.6f);
    // The display takes the coins held now, 10 - 4 - 4 = 2, and not the 10 of the change whose
    // time has run out.
    EXPECT_EQ(inventory->coinCount, "x2");
    EXPECT_TRUE(inventory->deltaCoinCountShown);
    game->StepSeconds(0.5f);
    EXPECT_FALSE(inventory->deltaCoinCountShown);
    EXPECT_EQ(inventory->PlayerCoins(), 2);
}

TEST_F(IslandInventoryTest, TheRunDeckHoldsOneRareNineUncommonsAndTwelveCommonsInTurnedColours) {
    for (int seed : {1, 2, 3, 4}) {
        SCOPED_TRACE(seed);
        SeedIslandRandom(seed);
        // The deck drawn for the seed before is emptied, so that this seed draws one of its own.
        inventory->playerDeck.clear();
        const auto& deck = inventory->GetPlayerDeck();
        // One Rare, nine Uncommons and twelve Commons make 22. Stopping here on a wrong size keeps
        // the counts below from adding noise.
        ASSERT_EQ(deck.size(), 22u);
        std::map<CardRarity, int> rarities;
        std::map<CardColour, int> colours;
        std::set<int> ids;
        for (const auto& c : deck) {
            ++rarities[c->card->rarity];
            ++colours[c->card->colour];
            ids.insert(c->card->id);
        }
        EXPECT_EQ(ids.size(), 22u);
        EXPECT_EQ(rarities[CardRarity::Rare], 1);
        EXPECT_EQ(rarities[CardRarity::Uncommon], 9);
        EXPECT_EQ(rarities[CardRarity::Common], 12);
        // 22 cards at four or five to a colour can be dealt over exactly five colours: two of them
        // get five cards and three get four, since 2 * 5 + 3 * 4 = 22.
        for (const auto& [colour, n] : colours) EXPECT_TRUE(n == 4 || n == 5) << n;
    }
}

TEST_F(IslandInventoryTest, ARarityMissingFromEveryColourIsADataError) {
    // Only Commons and Uncommons are released: no colour has a Rare.
    CardLibraryManager::LockAllSets();
    std::vector<std::shared_ptr<Types::Card>> noRares;
    for (const auto& c : CardLibraryManager::GetAllCards())
        if (c->rarity != CardRarity::Rare) noRares.push_back(c);
    CardLibraryManager::ReleaseCards(noRares);
    EXPECT_THROW(inventory->GetPlayerDeck(), IslandDataError);
    // A failed draw leaves no half-made deck behind, which later calls could take for a finished
    // one.
    EXPECT_TRUE(inventory->playerDeck.empty());
}

TEST_F(IslandInventoryTest, PrizeCardsNeverRepeatNorComeFromTheDeck) {
    const auto& deck = inventory->GetPlayerDeck();
    std::set<int> deckIds;
    for (const auto& c : deck) deckIds.insert(c->card->id);
    // 20 Uncommons released, 9 in the deck: 11 prizes before the pool is rebuilt.
    std::set<int> prizes;
    // Stops at the last card of the pool. A twelfth prize would come from a rebuilt pool, where a
    // repeat is allowed.
    for (int i = 0; i < 11; ++i) {
        const auto prize = inventory->GetCardForPrize(CardRarity::Uncommon);
        EXPECT_EQ(prize->card->rarity, CardRarity::Uncommon);
        EXPECT_FALSE(deckIds.contains(prize->card->id));
        // insert reports false in second when the id is already in the set, so the first repeat is
        // named by its id.
        EXPECT_TRUE(prizes.insert(prize->card->id).second) << "repeated " << prize->card->id;
        EXPECT_EQ(prize->turnPurchased, 1);
    }
}

}  // namespace
}  // namespace islandtest
