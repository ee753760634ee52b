// The campfire's one boon per visit and the vending machine's three cards.
#include "IslandCardGameFixture.h"
#include "engine/core/Application.h"
#include "engine/math/Random.h"
#include "game/core/SaveUtility.h"
#include "island/CampfireManager.h"
#include "island/IslandManager.h"
#include "island/IslandMapManager.h"
#include "island/IslandVendingMachineManager.h"
#include "island/IslandRulesManager.h"
#include "island/IslandViewDeckManager.h"
#include "support/TempFolder.h"

namespace islandtest {
namespace {

using CardGameIsland::CampfireManager;
using CardGameIsland::IslandInventoryManager;
using CardGameIsland::IslandMapManager;
using CardGameIsland::IslandNodeCollider;
using CardGameIsland::IslandVendingMachineManager;
using CardGameIsland::IslandViewDeckManager;
using NodeType = IslandNodeCollider::IslandNodeType;
using State = IslandManager::CardGameIslandState;

// Sets up a small island of three nodes in a row, with the managers on one object, so that a test
// can place the player on a node and work its screen.
struct CampfireVendingTest : IslandFixture {
    // Declared before the game, so it is destroyed after it and the folder outlives whatever uses
    // it.
    testsupport::TempFolder tmp;
    std::unique_ptr<engine::test::HeadlessGame> game;
    // This pointer and the ones below it borrow components that live in the game; they must not be
    // used after the game is reset.
    IslandManager* island = nullptr;
    IslandMapManager* map = nullptr;
    IslandInventoryManager* inventory = nullptr;
    CampfireManager* campfire = nullptr;
    IslandVendingMachineManager* machine = nullptr;
    IslandViewDeckManager* deckView = nullptr;
    CardGameIsland::IslandRulesManager* rules = nullptr;

    void SetUp() override {
        IslandFixture::SetUp();
        BuildCatalogue(60, FourOfEach);
        CardLibraryManager::ReleaseCards(CardLibraryManager::GetAllCards());
        game = std::make_unique<engine::test::HeadlessGame>();
        // Has to come before SaveGame, so that the slot and the later saves land in the temporary
        // folder.
        engine::Application::SetPersistentDataPath(tmp / "data");
        // Gives the run a stored slot; the tests read it back as slot 0 to see what has been
        // saved.
        auto slot = std::make_shared<SaveUtility::SaveData>();
        slot->gameTurn = 3;
        slot->setOrder = std::vector<std::int32_t>{0};
        ASSERT_TRUE(SaveUtility::SaveGame(slot));
        auto& root = game->Spawn("Island");
        root.AddComponent<ManagerUtility>();
        root.AddComponent<TimerUtility>();
        map = &root.AddComponent<IslandMapManager>();
        // The position in this list is the index the tests use: 0 is the start, 1 the campfire and
        // 2 the shop.
        for (const auto type : {NodeType::StartingNode, NodeType::Campfire, NodeType::Shop}) {
            auto node = std::make_unique<IslandNodeCollider>();
            node->nodeType = type;
            map->nodesParent.push_back(std::move(node));
        }
        map->nodesParent[0]->startingNode = true;
        // The links are plain pointers to nodes owned by nodesParent, so they are made once the
        // nodes exist. The path leads from the start to the campfire and on to the shop.
        map->nodesParent[0]->nextNodes = {map->nodesParent[1].get()};
        map->nodesParent[1]->nextNodes = {map->nodesParent[2].get()};
        // Gives an icon to each node type in the enum, including those this map does not use.
        for (const auto t : EnumHelper::GetListOfEnumValues<NodeType>()) map->iconMapping.push_back({t, "icon"});
        map->battleNodeTypes = {NodeType::BattleBrain};
        map->mysteryNodeTypes = {NodeType::FreeCard};
        inventory = &root.AddComponent<IslandInventoryManager>();
        island = &root.AddComponent<IslandManager>();
        campfire = &root.AddComponent<CampfireManager>();
        machine = &root.AddComponent<IslandVendingMachineManager>();
        deckView = &root.AddComponent<IslandViewDeckManager>();
        rules = &root.AddComponent<CardGameIsland::IslandRulesManager>();
        game->Start();
        game->Step();
        // Seeded after the first frame and just before the map is initialised, so start-up cannot
        // shift the random sequence that the tests depend on.
        SeedIslandRandom(8);
        map->Initialize();
    }
    void TearDown() override {
        // The game goes first, so its components are gone before the base fixture takes down its
        // own state.
        game.reset();
        IslandFixture::TearDown();
    }
    // The player arrives at node i and it is resolved.
    void ArriveAt(int i) {
        // Puts the player on the node without the walk. The 0.6 s afterwards lets the change of
        // state finish, so a test can check the new screen at once.
        map->SetPlayerAtLoadedNode(i);
        island->ResolveCurrentNode();
        game->StepSeconds(0.6f);
    }
};

TEST_F(CampfireVendingTest, TheCampfireRevealsItsOptionsAndGrantsOneChoicePerVisit) {
    // The result is dropped on purpose: the call makes the inventory draw its deck, so the size
    // noted later is that of a full deck.
    inventory->GetPlayerDeck();
    ArriveAt(1);
    EXPECT_EQ(island->State(), State::Campfire);
    ASSERT_TRUE(campfire->cardToGain);
    EXPECT_EQ(campfire->cardToGain->card->rarity, CardRarity::Uncommon);
    // A new offer: the slots come one by one from 2 s after the screen shows.
    game->StepSeconds(1.3f);
    EXPECT_FALSE(campfire->cardSlotShown);
    game->StepSeconds(0.8f);
    EXPECT_TRUE(campfire->cardSlotShown);
    EXPECT_FALSE(campfire->coinSlotShown);
    game->StepSeconds(0.9f);
    EXPECT_TRUE(campfire->removeSlotShown && campfire->coinSlotShown);

    // Two choices in one frame: only the first counts.
    const auto deckSize = inventory->playerDeck.size();
    // The first choice returns true and closes the visit. The later ones return false and must
    // grant nothing, which is why the tokens and the deck are checked as well as the coin.
    EXPECT_TRUE(campfire->SelectCoinButton());
    EXPECT_FALSE(campfire->SelectCardButton());
    EXPECT_FALSE(campfire->SelectWarlockTokenButton());
    EXPECT_EQ(inventory->PlayerCoins(), 1);
    EXPECT_EQ(inventory->WarlockTokens(), 0);
    EXPECT_EQ(inventory->playerDeck.size(), deckSize);
    // The chosen slot stays in view while the others are hidden.
    EXPECT_TRUE(campfire->coinSlotShown);
    EXPECT_FALSE(campfire->cardSlotShown);

    // 1.5 s later the map, and the run saved with the coin.
    game->StepSeconds(2.2f);
    EXPECT_EQ(island->State(), State::Map);
    EXPECT_EQ(map->CurrentState(), IslandMapManager::MapState::WaitingForNodeSelection);
    // Read back from the saved data rather than from the inventory, so it shows that the choice
    // was really saved. Node 1 is the campfire.
    const auto stored = (*SaveUtility::GetSavedData()->saveSlots)[0];
    EXPECT_EQ(stored->cardGameIslandSavedState->coins, 1);
    EXPECT_EQ(stored->cardGameIslandSavedState->playerAtNodeId, 1);
}

TEST_F(CampfireVendingTest, TheCampfireCardAddsTwoCopies) {
    const auto before = inventory->GetPlayerDeck().size();
    ArriveAt(1);
    // Waits until all the slots are open, as 0.6 + 3.0 s is past the last of them.
    game->StepSeconds(3.0f);
    ASSERT_TRUE(campfire->SelectCardButton());
    const auto& deck = inventory->playerDeck;
    ASSERT_EQ(deck.size(), before + 2);
    // New cards go to the end of the deck, so the two copies sit at the old size and the place
    // after it. They share an id but have different serial numbers, which makes them separate
    // cards.
    EXPECT_EQ(deck[before]->card->id, campfire->cardToGain->card->id);
    EXPECT_EQ(deck[before + 1]->card->id, campfire->cardToGain->card->id);
    EXPECT_NE(deck[before]->serialNumber, deck[before + 1]->serialNumber);
}

TEST_F(CampfireVendingTest, TheVendingMachineSellsEachItemOnceForItsPrice) {
    inventory->GetPlayerDeck();
    // Enough for either price, but not for both: 5 - 2 leaves 3, and the Rare costs 4.
    inventory->SetPlayerCoins(5);
    ArriveAt(2);
    EXPECT_EQ(island->State(), State::VendingMachine);
    ASSERT_EQ(machine->currentItems.size(), 3u);
    EXPECT_EQ(machine->currentItems[0].card->card->rarity, CardRarity::Uncommon);
    EXPECT_EQ(machine->currentItems[2].card->card->rarity, CardRarity::Rare);
    EXPECT_EQ(machine->priceUi, "x2");
    EXPECT_EQ(machine->introsPlayed, 1);

    // Left from the first item is the Rare; right from there is the first again.
    machine->SwitchViewingItem(false);
    EXPECT_EQ(machine->currentlyViewingIndex, 2);
    EXPECT_EQ(machine->priceUi, "x4");
    machine->SwitchViewingItem(true);
    EXPECT_EQ(machine->currentlyViewingIndex, 0);

    // Two presses in one frame buy once.
    const auto deckSize = inventory->playerDeck.size();
    // The first press pays 2 coins and adds two copies of the card. The second finds the item sold
    // and must neither charge nor add anything.
    EXPECT_TRUE(machine->TryBuyCurrentItem());
    EXPECT_FALSE(machine->TryBuyCurrentItem());
    EXPECT_EQ(inventory->PlayerCoins(), 3);
    EXPECT_EQ(inventory->playerDeck.size(), deckSize + 2);
    // The sold sign takes the place of both the price and the card.
    EXPECT_TRUE(machine->soldShown);
    EXPECT_FALSE(machine->priceShown);
    EXPECT_FALSE(machine->shownCard);

    // The Rare costs more than is left.
    machine->SwitchViewingItem(false);
    // With 3 coins against a price of 4 the purchase is refused, the message is shown and the
    // coins stay as they were.
    EXPECT_FALSE(machine->TryBuyCurrentItem());
    EXPECT_TRUE(inventory->notEnoughCoinsShown);
    EXPECT_EQ(inventory->PlayerCoins(), 3);

    // Back from a look at the map: no second intro.
    island->StoreCurrentState();
    island->SwitchState(State::Map, false);
    game->StepSeconds(0.6f);
    island->ReturnToStoredState();
    game->StepSeconds(0.6f);
    EXPECT_EQ(island->State(), State::VendingMachine);
    EXPECT_EQ(machine->introsPlayed, 1);
}

TEST_F(CampfireVendingTest, TheCampfireRemovalTakesOneCardOutAndReturnsToTheMapUnsaved) {
    ArriveAt(1);
    game->StepSeconds(3.0f);
    ASSERT_TRUE(campfire->SelectRemoveCardFromDeckButton());
    game->StepSeconds(2.1f);
    ASSERT_EQ(island->State(), State::RemoveCardFromDeck);
    EXPECT_FALSE(deckView->backButtonShown);
    // A reference to the live list, so it shrinks when a card is removed; the chosen card is
    // therefore copied out before the removal.
    const auto& shown = deckView->shownCards;
    ASSERT_EQ(shown.size(), 22u);  // drawn for the look
    for (std::size_t i = 1; i < shown.size(); ++i) {
        const auto &a = *shown[i - 1]->card, &b = *shown[i]->card;
        // Strongest first, and at equal power the lower id first. The comparison is strict, so two
        // neighbours with the same id would fail.
        EXPECT_TRUE(a.power > b.power || (a.power == b.power && a.id < b.id)) << i;
    }
    const auto chosen = shown[5];
    EXPECT_TRUE(deckView->RemoveCardFromDeck(chosen));
    // The refused second removal leaves the deck at 22 - 1 = 21 cards.
    EXPECT_FALSE(deckView->RemoveCardFromDeck(shown[0]));  // one card only
    EXPECT_EQ(inventory->playerDeck.size(), 21u);
    EXPECT_FALSE(CardGameIsland::CardPileUtility::Contains(inventory->playerDeck, chosen));
    EXPECT_EQ(deckView->shownCards.size(), 21u);
    game->StepSeconds(2.0f);
    EXPECT_EQ(island->State(), State::Map);
    EXPECT_EQ(map->CurrentState(), IslandMapManager::MapState::WaitingForNodeSelection);
    // Saved with the run's next save, not by the removal.
    const auto record = (*SaveUtility::GetSavedData()->saveSlots)[0]->cardGameIslandSavedState;
    // Either the slot has no record of the island yet, or it has one that is not marked as being
    // on the island. The coin, by contrast, is saved as soon as the campfire is left.
    EXPECT_TRUE(!record || !record->onCardGameIsland);
}

TEST_F(CampfireVendingTest, TheRulesBookOpenedDuringAChangeWaitsForItThenTurnsItsPagesAndGoesBack) {
    map->SetPlayerAtLoadedNode(0);
    rules->pageCount = 3;
    // Asked for while the map is still being switched to: it follows instead of being lost.
    island->SwitchState(State::Map, false);
    // Asked for in the same frame as the switch to the map, so it has to wait its turn. The 1.2 s
    // that follow leave time for both changes, one after the other.
    island->ViewRulesState(false);
    game->StepSeconds(1.2f);
    ASSERT_EQ(island->State(), State::ViewRules);
    // The state to go back to is the map that was still being opened, not whatever came before it.
    EXPECT_EQ(rules->lastIslandState, State::Map);
    EXPECT_EQ(rules->pageCountText, "1 / 3");
    EXPECT_FALSE(rules->previousButtonShown);
    EXPECT_TRUE(rules->nextButtonShown);
    // Two turns lead from page 1 to page 3, the last one, where the next button has to disappear.
    rules->TogglePage(true);
    rules->TogglePage(true);
    EXPECT_EQ(rules->pageCountText, "3 / 3");
    EXPECT_FALSE(rules->nextButtonShown);
    EXPECT_TRUE(rules->previousButtonShown);
    rules->QuitRulesState();
    EXPECT_TRUE(rules->speechBubbleShown);
    game->StepSeconds(1.2f);
    EXPECT_EQ(island->State(), State::Map);

    // A one-page book shows neither page button.
    rules->pageCount = 1;
    // Setting pageCount only changes the number; choosing the page again brings the text and the
    // buttons up to date. Pages count from 0 here and from 1 in the text.
    rules->SetCurrentPage(0);
    EXPECT_EQ(rules->pageCountText, "1 / 1");
    EXPECT_FALSE(rules->previousButtonShown || rules->nextButtonShown);
}

}  // namespace
}  // namespace islandtest
