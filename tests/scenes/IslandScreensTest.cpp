// The screens over the island's map, drawn and played through the real loop with a mouse, a
// finger and a controller: the campfire, the vending machine, the deck view, the rules book and
// the rewards of a won run.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/storage/File.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ControllerActions.h"
#include "engine/render/ImageImporters.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/EnumHelper.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/LocalisedTextUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/SaveUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/TextAccessor.h"
#include "game/core/TimerUtility.h"
#include "game/core/ToTextUtilities.h"
#include "game/market/CardPriceManager.h"
#include "game/room/AudioManager.h"
#include "game/ui/ControlUtility.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/InputManager.h"
#include "island/CampfireManager.h"
#include "island/IslandInventoryManager.h"
#include "island/IslandManager.h"
#include "island/IslandMapManager.h"
#include "island/IslandRewardsManagers.h"
#include "island/IslandRulesManager.h"
#include "island/IslandVendingMachineManager.h"
#include "island/IslandViewDeckManager.h"
#include "scenes/DialogueBox.h"
#include "scenes/IslandScreens.h"
#include "scenes/SceneParts.h"
#include "CardTableFixture.h"
#include "support/LoggedErrors.h"
#include "support/OffscreenWindow.h"
#include "support/ShopProcessState.h"
#include "support/StepUntil.h"
#include "support/TempFolder.h"
#include "support/TestOutput.h"

namespace {

using CardGameIsland::CampfireManager;
using CardGameIsland::IslandInventoryManager;
using CardGameIsland::IslandMapManager;
using CardGameIsland::IslandNodeCollider;
using CardGameIsland::IslandRewardsManagers;
using CardGameIsland::IslandRulesManager;
using CardGameIsland::IslandVendingMachineManager;
using CardGameIsland::IslandViewDeckManager;
using NodeType = IslandNodeCollider::IslandNodeType;
using State = IslandManager::CardGameIslandState;

using cardtable::Device;

// The island's managers with the screens over a small map: the start, a campfire, a vending
// machine and a last battle.
// The hands, the clock and the screenshots are the card table's fixture's.
struct IslandScreensTest : cardtable::CardTableFixture, ::testing::WithParamInterface<Device> {
    // The pointers down to the rewards do not own anything: SetUp fills them with objects and
    // components that belong to the game, so they are valid only while that game lives.
    engine::GameObject* canvas = nullptr;
    IslandManager* island = nullptr;
    IslandMapManager* map = nullptr;
    IslandInventoryManager* inventory = nullptr;
    CampfireManager* campfire = nullptr;
    IslandVendingMachineManager* machine = nullptr;
    IslandViewDeckManager* deck = nullptr;
    IslandRulesManager* rules = nullptr;
    IslandRewardsManagers* rewards = nullptr;
    // Both the island and the rewards screen report their scene changes here, so an empty list
    // means that neither has tried to leave.
    std::vector<SceneUtility::Scene> switches;

    // The order matters throughout. The shared card and text data come first, then the game and a
    // saved slot, then the managers, then the screens that look those managers up, and only then
    // the start of the loop. The run's own state is set last, on managers that have started.
    void SetUp() override {
        CardTableFixture::SetUp();
        const auto data = TextAccessor::LoadFromData();
        LocalisationUtility::Initialize(data->localisation);
        // The card library is static and keeps its sets from one test to the next, so they are
        // locked before the library is generated and the three sets are released.
        CardLibraryManager::LockAllSets();
        CardLibraryManager::GenerateLibraryFromFile(*data);
        for (std::int32_t set : {0, 1, 2}) CardLibraryManager::ReleaseSet(set);
        ControlUtility::SetUpInput();

        game = std::make_unique<engine::test::HeadlessGame>(1.0f / 30.0f);
        window = testsupport::OffscreenWindow();
        game->SetRenderSystem(window.get());
        engine::Application::SetPersistentDataPath(saves.path());
        auto slot = std::make_shared<SaveUtility::SaveData>();
        slot->saveSlotIndex = SceneCommunicatorUtility::currentSaveIndex;
        slot->gameTurn = 3;
        slot->setOrder = std::vector<std::int32_t>{0, 1, 2};
        // The slot is written before any manager is added, so that there is already a game on disk
        // for the run to be saved into.
        ASSERT_TRUE(SaveUtility::SaveGame(slot));
        SceneParts::InstallCoinSign();
        canvas = SceneParts::ScreenCanvas();
        auto& root = game->Spawn("Managers");
        // The registry goes in ahead of the other managers, since they and the screens are found
        // through ManagerUtility.
        game->SpawnChild(root, "Registry").AddComponent<ManagerUtility>();
        root.AddComponent<TimerUtility>();
        root.AddComponent<LocalisedTextUtility>();
        root.AddComponent<InputManager>().directionalAutoSpeed =
            engine::AnimationCurve({{0.0f, 0.45f}, {1.0f, 0.2f}, {4.0f, 0.12f}});
        auto& cursor = root.AddComponent<CursorManager>();
        auto& controller = root.AddComponent<ControllerManager>();
        controller.currentScheme = controller.defaultScheme = ControllerManager::ControllerSchemeType::FullyActionDriven;
        root.AddComponent<AudioManager>();
        island = &root.AddComponent<IslandManager>();
        // Leaving the island is recorded instead of loading a scene, which would take away the
        // objects the tests still check. The rewards have a handler of their own and get the same
        // treatment below.
        island->switchScene = [this](SceneUtility::Scene s) { switches.push_back(s); };
        map = &root.AddComponent<IslandMapManager>();
        // The place in this list is the number the tests pass to Arrive: 0 is the start, 1 the
        // campfire, 2 the vending machine and 3 the last battle.
        for (const auto type : {NodeType::StartingNode, NodeType::Campfire, NodeType::Shop, NodeType::FinalBattle}) {
            auto node = std::make_unique<IslandNodeCollider>();
            node->nodeType = type;
            map->nodesParent.push_back(std::move(node));
        }
        map->nodesParent[0]->startingNode = true;
        // The nodes form one line, 0 to 1 to 2 to 3. The loop ends at index 2 because the last
        // battle leads nowhere, and index 4 would be past the end.
        for (int i = 0; i < 3; ++i) map->nodesParent[i]->nextNodes = {map->nodesParent[i + 1].get()};
        // Each type of the enum gets an entry, including those that no node of this small map has.
        for (const auto t : EnumHelper::GetListOfEnumValues<NodeType>()) map->iconMapping.push_back({t, "icon"});
        map->battleNodeTypes = {NodeType::BattleBrain};
        map->mysteryNodeTypes = {NodeType::FreeCard};
        inventory = &root.AddComponent<IslandInventoryManager>();
        campfire = &root.AddComponent<CampfireManager>();
        machine = &root.AddComponent<IslandVendingMachineManager>();
        deck = &root.AddComponent<IslandViewDeckManager>();
        rules = &root.AddComponent<IslandRulesManager>();
        rewards = &root.AddComponent<IslandRewardsManagers>();
        rewards->switchScene = [this](SceneUtility::Scene s) { switches.push_back(s); };
        engine::RegisterImageImporters();
        // The screens are built after all their managers have been added: BuildAll throws when one
        // of them is missing from the root.
        IslandScreens::BuildAll(*canvas, root);
        cursor.cursorObject = &SoftwareCursor::Build(*canvas);

        game->Start();
        game->Step(2);
        // The scene has no run of its own to open, so the steps of a new one are made by hand: the
        // map is prepared before the player is placed on it, and the coins and the deck are there
        // before the map is shown.
        map->Initialize();
        map->SetPlayerAtStartingNode();
        inventory->SetPlayerCoins(IslandInventoryManager::startingCoins);
        inventory->GetPlayerDeck();
        island->SwitchState(State::Map, true);
        Seconds(1.0f);
        // The controller is taken up at the end, when the screens and the manager that follows its
        // focus are already running.
        device = GetParam();
        if (device == Device::Controller) TakeUpTheController();
    }
    // The element of the screens with this name that is showing.
    static engine::GameObject* Find(const std::string& name) {
        return engine::GameObject::Find(name);
    }
    // A hidden element and one that does not exist give the same answer. A check that something is
    // not showing therefore also passes for a misspelt name, so the names here must match those
    // the screens are built with.
    static bool Showing(const std::string& name) { return Find(name) != nullptr; }

    // Presses a button on the screen as the device does: the pointer taps it, the controller
    // moves its focus there by the links from where it stands and selects.
    void Choose(const std::string& name) {
        engine::GameObject* target = Find(name);
        ASSERT_TRUE(target) << name << " is not on the screen";
        if (device != Device::Controller) {
            // The tap goes to the middle of the element: a rect at x 100 with a width of 40 is
            // tapped at 120.
            const engine::Rect r = target->GetComponent<engine::RectTransform>()->worldRect();
            Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
            return;
        }
        auto* button = target->GetComponent<MwButtons::GenericUIButton>();
        ASSERT_TRUE(button);
        // The walk may fail because no focus exists, because a link is missing or because the
        // controller is not in use, so the message names where the focus stopped.
        ASSERT_TRUE(WalkTo(button)) << "the controller cannot reach " << name << " from "
                                    << (Controller().CurrentlyFocussedSelectable()
                                            ? Controller().CurrentlyFocussedSelectable()->gameObject()->name()
                                            : std::string("nothing"))
                                    << (Controller().controllerActive ? "" : " (controller not in use)");
        Press(engine::ActionButton::SelectButton);
    }
    // The controller's focus moved along the links to the node, one direction press at a time.
    bool WalkTo(DirectionalSelectableForController* goal) {
        // The count stops a walk that circles among links without reaching the goal. The goal is
        // tested before each press, so at most 19 presses can lead to a success.
        for (int step = 0; step < 20; ++step) {
            auto* at = Controller().CurrentlyFocussedSelectable();
            if (at == goal) return true;
            if (!at) return false;
            const auto* g = goal->transform();
            const auto* a = at->transform();
            const float dx = g->position().x - a->position().x, dy = g->position().y - a->position().y;
            // The longer distance decides the direction, and a tie goes to the vertical. With dx
            // 30 and dy -50 the press is down, since y grows upwards. The positions are compared
            // again after each move.
            const bool horizontal = std::abs(dx) > std::abs(dy);
            Press(horizontal ? (dx > 0 ? engine::ActionButton::DPadRight : engine::ActionButton::DPadLeft)
                             : (dy > 0 ? engine::ActionButton::DPadUp : engine::ActionButton::DPadDown));
            // A press that leaves the focus where it was means there is no link that way. The walk
            // gives up instead of trying the other axis, so a screen needs links that follow its
            // layout.
            if (Controller().CurrentlyFocussedSelectable() == at) return false;
        }
        return false;
    }
    void Arrive(int node) {
        // The player is put on the node without a walk, and resolving the node then opens its
        // screen. The change of state takes time, so callers wait for it with StepUntil.
        map->SetPlayerAtLoadedNode(node);
        island->ResolveCurrentNode();
    }
    std::shared_ptr<SaveUtility::CardGameIslandSavedState> SavedRun() {
        const auto slot = SaveUtility::GetStoredSlot(SceneCommunicatorUtility::currentSaveIndex);
        // The result is null both when the slot cannot be read and when it holds no run, so tests
        // check it before they look inside.
        return slot ? slot->cardGameIslandSavedState : nullptr;
    }
};

// The test framework hands over its own parameter object, so this passes the device inside it on
// to the shared function. The qualified name is needed, since this function has the same one.
std::string DeviceName(const ::testing::TestParamInfo<Device>& info) { return cardtable::DeviceName(info.param); }

TEST_P(IslandScreensTest, TheCampfireRevealsItsOffersAndItsCardIsTakenOnceThenTheRunIsSavedOnTheMap) {
    Arrive(1);
    ASSERT_TRUE(StepUntil([&] { return island->State() == State::Campfire; }));
    EXPECT_TRUE(Showing("TakeCardCover")) << "the options are covered while they are revealed";
    EXPECT_FALSE(Showing("TakeCard"));
    ASSERT_TRUE(StepUntil([&] { return Showing("TakeCoin"); }, 4.0f));
    EXPECT_TRUE(Showing("TakeCard") && Showing("RemoveCard") && Showing("ViewMap") && Showing("ViewDeck"));
    if (device == Device::Mouse) Shoot("island-campfire.png");

    // The size and the offer are kept before the choice, because taking the card changes the deck.
    const auto before = inventory->GetPlayerDeck().size();
    const auto offered = campfire->cardToGain;
    Choose("TakeCard");
    // One offer puts two copies of its card into the deck. The saved run is held to the same
    // number further down.
    EXPECT_EQ(inventory->GetPlayerDeck().size(), before + 2);
    EXPECT_FALSE(Showing("TakeCoin")) << "the other offers go once one is chosen";
    EXPECT_FALSE(Showing("ViewDeck"));
    ASSERT_TRUE(StepUntil([&] { return island->State() == State::Map && !island->transitioningStates; }, 5.0f));
    EXPECT_FALSE(Showing("Fire")) << "the campfire's screen is gone";
    const auto saved = SavedRun();
    ASSERT_TRUE(saved && saved->onCardGameIsland);
    EXPECT_EQ(saved->playerDeck.size(), before + 2) << "the taken card is in the saved run";
    std::size_t copies = 0;
    // The count is of at least two, not exactly two, since the deck may already have held the
    // offered card before the campfire.
    for (const auto& card : inventory->GetPlayerDeck()) copies += card->card == offered->card ? 1 : 0;
    EXPECT_GE(copies, 2u);
}

TEST_P(IslandScreensTest, TheCampfireLooksAtTheDeckAndTheMapAndComesBackToTheSameOffer) {
    Arrive(1);
    ASSERT_TRUE(StepUntil([&] { return Showing("ViewDeck") && Showing("TakeCoin"); }, 6.0f));
    const auto offered = campfire->cardToGain;
    Choose("ViewDeck");
    ASSERT_TRUE(StepUntil([&] { return island->State() == State::ViewDeck && Showing("Back"); }, 3.0f));
    if (device == Device::Controller) Press(engine::ActionButton::BackButton);
    else Choose("Back");
    ASSERT_TRUE(StepUntil([&] { return island->State() == State::Campfire && !island->transitioningStates; }, 3.0f));
    // Coming back must not draw a new offer, or a player could look at the deck again and again
    // until a better card turned up.
    EXPECT_EQ(campfire->cardToGain, offered);
    // The same offer, revealed quickly this time.
    Seconds(1.2f);
    EXPECT_TRUE(Showing("TakeCoin"));

    Choose("ViewMap");
    ASSERT_TRUE(StepUntil([&] { return island->State() == State::Map && !island->transitioningStates; }, 3.0f));
    // The map opened from the campfire is a preview: its state differs from the one that waits for
    // a node, and the campfire is remembered as the place to return to.
    EXPECT_EQ(map->CurrentState(), IslandMapManager::MapState::PreviewMap);
    EXPECT_EQ(island->stateToReturnTo, State::Campfire);
    island->ReturnToStoredState();
    ASSERT_TRUE(StepUntil([&] { return island->State() == State::Campfire && Showing("TakeCard"); }, 3.0f));
    EXPECT_EQ(campfire->cardToGain, offered);
}

TEST_P(IslandScreensTest, TheCampfireRemovalOpensTheDeckWhereOneCardIsThrownAwayAndTheMapReturns) {
    Arrive(1);
    ASSERT_TRUE(StepUntil([&] { return Showing("RemoveCard"); }, 6.0f));
    Choose("RemoveCard");
    ASSERT_TRUE(StepUntil([&] { return island->State() == State::RemoveCardFromDeck && Showing("Card 0"); }, 5.0f));
    EXPECT_FALSE(Showing("Back")) << "a card must be chosen";
    if (device == Device::Mouse) Shoot("island-deck-removal.png");
    const auto before = inventory->GetPlayerDeck().size();
    // The card is copied out of the list before the choice, because the list is made again without
    // it.
    const auto first = deck->shownCards.front();
    Choose("Card 0");
    EXPECT_EQ(inventory->GetPlayerDeck().size(), before - 1);
    for (const auto& card : inventory->GetPlayerDeck()) EXPECT_FALSE(card->Equals(first));
    // The deck shows again without the card, and cannot change a second time.
    game->Step(2);
    EXPECT_EQ(deck->shownCards.size(), before - 1);
    // The controller presses select where its focus already stands, while the pointer taps the
    // first place again. In both cases the deck must keep its size, as one visit removes one card.
    if (device == Device::Controller) Press(engine::ActionButton::SelectButton);
    else Choose("Card 0");
    EXPECT_EQ(inventory->GetPlayerDeck().size(), before - 1);
    ASSERT_TRUE(StepUntil([&] { return island->State() == State::Map && !island->transitioningStates; }, 5.0f));
}

TEST_P(IslandScreensTest, TheVendingMachineBrowsesAroundSellsEachItemOnceAndGoesBackToTheMapSaved) {
    Arrive(2);
    ASSERT_TRUE(StepUntil([&] { return island->State() == State::VendingMachine && Showing("Item"); }));
    // A restocked machine drops into its place before it is used.
    auto* body = Find("Machine")->GetComponent<engine::RectTransform>();
    // The body starts above its resting place at 0. The later check is for exactly 0, so the drop
    // has to finish on that value and not merely come close to it.
    EXPECT_GT(body->anchoredPosition().y, 0.0f);
    Seconds(0.8f);
    EXPECT_EQ(body->anchoredPosition().y, 0.0f);
    if (device == Device::Mouse) Shoot("island-vending-machine.png");
    ASSERT_TRUE(Find("PriceAmount"));
    EXPECT_EQ(Find("PriceAmount")->transform()->Find("Count")->gameObject()->GetComponent<engine::Text>()->text(), "x2");
    const auto deckBefore = inventory->GetPlayerDeck().size();

    // Left from the first item is the Rare at the end.
    if (device == Device::Controller) Press(engine::ActionButton::DPadLeft);
    else Choose("Previous");
    // There are three items, at 0, 1 and 2, and browsing goes round: one step back from 0 gives 2,
    // and one step on from 2 gives 0 again.
    EXPECT_EQ(machine->currentlyViewingIndex, 2);
    ASSERT_EQ(inventory->PlayerCoins(), 3);
    // The purse holds 3 and the item costs 4, so the purchase is refused: the coins stay and a
    // message shows. The first item costs 2, and buying it leaves 3 - 2 = 1.
    Choose("Buy");
    EXPECT_EQ(inventory->PlayerCoins(), 3) << "the Rare costs 4";
    EXPECT_TRUE(Showing("NotEnoughCoins"));
    if (device == Device::Controller) Press(engine::ActionButton::DPadRight);
    else Choose("Next");
    EXPECT_EQ(machine->currentlyViewingIndex, 0);
    Choose("Buy");
    EXPECT_EQ(inventory->PlayerCoins(), 1);
    EXPECT_EQ(inventory->GetPlayerDeck().size(), deckBefore + 2);
    // The screen shows the sale after the next steps, while the coins and the deck change at once
    // and are checked before them.
    game->Step(2);
    EXPECT_TRUE(Showing("Sold"));
    EXPECT_FALSE(Showing("Item"));
    EXPECT_FALSE(Showing("Price")) << "a sold item shows no price";
    Choose("Buy");
    EXPECT_EQ(inventory->PlayerCoins(), 1) << "a sold item is not sold again";

    if (device == Device::Controller) {
        // Back is held until the button fills.
        game->input().SetButton(engine::ActionButton::BackButton, true);
        // The button is held until the machine starts to close, and released at once so that the
        // press does not carry on into the map. The result is not used here, since the wait below
        // fails if the machine never closed.
        StepUntil([&] { return island->transitioningStates || island->State() == State::Map; }, 3.0f);
        game->input().SetButton(engine::ActionButton::BackButton, false);
    } else {
        Choose("Back");
    }
    ASSERT_TRUE(StepUntil([&] { return island->State() == State::Map && !island->transitioningStates; }, 5.0f));
    const auto saved = SavedRun();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->playerDeck.size(), deckBefore + 2);
}

TEST_P(IslandScreensTest, TheDeckViewShowsTheDeckStrongestFirstAndItsBackButtonReturns) {
    island->ViewDeckState();
    ASSERT_TRUE(StepUntil([&] { return island->State() == State::ViewDeck && Showing("Card 0"); }));
    if (device == Device::Mouse) Shoot("island-deck-view.png");
    // The list is copied while the screen is open, so it can still be compared with the deck after
    // a card has been pressed.
    const auto shown = deck->shownCards;
    ASSERT_EQ(shown.size(), inventory->GetPlayerDeck().size());
    // Each card is compared with the one before it. Cards of equal power may stand in any order,
    // so the test asks for greater or equal.
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i - 1]->card->power, shown[i]->card->power);
    // Looking does not remove anything.
    if (device != Device::Controller) Choose("Card 3");
    EXPECT_EQ(inventory->GetPlayerDeck().size(), shown.size());
    if (device == Device::Controller) Press(engine::ActionButton::BackButton);
    else Choose("Back");
    ASSERT_TRUE(StepUntil([&] { return island->State() == State::Map && !island->transitioningStates; }, 5.0f));
}

TEST_P(IslandScreensTest, TheRulesBookTurnsItsPagesAndClosesBackToWhereItWasOpened) {
    island->ViewRulesState(false);
    ASSERT_TRUE(StepUntil([&] { return island->State() == State::ViewRules && Showing("Page 1"); }));
    EXPECT_EQ(rules->pageCount, 4);
    EXPECT_FALSE(Showing("PreviousPage"));
    EXPECT_EQ(Find("PageCount")->GetComponent<engine::Text>()->text(), "1 / 4");
    if (device == Device::Mouse) Shoot("island-rules-book.png");
    // Three turns lead from page 1 to page 4. After each one the new page must show and the page
    // before it must be gone, which would catch pages drawn over each other.
    for (int page = 2; page <= 4; ++page) {
        if (device == Device::Controller) Press(engine::ActionButton::RightShoulderButton);
        else Choose("NextPage");
        EXPECT_TRUE(Showing("Page " + std::to_string(page)));
        EXPECT_FALSE(Showing("Page " + std::to_string(page - 1)));
    }
    EXPECT_FALSE(Showing("NextPage")) << "the last page has no next";
    EXPECT_EQ(Find("PageCount")->GetComponent<engine::Text>()->text(), "4 / 4");
    if (device == Device::Controller) Press(engine::ActionButton::LeftShoulderButton);
    else Choose("PreviousPage");
    EXPECT_TRUE(Showing("Page 3"));
    // Back pressed while the game is paused belongs to the pause menu, not to the book.
    island->TogglePause(true);
    // This button is pressed whichever device the test runs with, so the book's answer to a pause
    // is checked in all three runs.
    Press(engine::ActionButton::BackButton);
    island->TogglePause(false);
    EXPECT_TRUE(rules->checkForInputs) << "the book stays open under the pause menu";
    if (device == Device::Controller) Press(engine::ActionButton::BackButton);
    else Choose("Close");
    // Closing is not immediate: a speech bubble appears first, and the state goes back to the map
    // after it.
    EXPECT_TRUE(Showing("SpeechBubble"));
    ASSERT_TRUE(StepUntil([&] { return island->State() == State::Map && !island->transitioningStates; }, 5.0f));
    EXPECT_FALSE(Showing("PageCount")) << "the book is closed";
}

TEST_P(IslandScreensTest, TheRewardsGiveTheFreePickThenCostThreeAndAClosedCardChoiceGivesTheWildcardBack) {
    // The shop's binder holds a shiny copy of the first card of the first set, and a plain one of the second.
    const auto firstSet = CardLibraryManager::GetCardsFromSet(CardLibraryManager::GetReleasedSets().at(0)->id);
    auto slot = SaveUtility::GetStoredSlot(SceneCommunicatorUtility::currentSaveIndex);
    for (const bool shiny : {true, false}) {
        auto saved = std::make_shared<SaveUtility::SavedPhysicalCard>();
        // The shiny pass saves card 0 and the plain pass card 1. Card 2 is left out of the binder,
        // so the three marks can be told apart later: shiny, plain and none.
        saved->cardId = firstSet.at(shiny ? 0 : 1)->id;
        saved->shiny = shiny;
        slot->binderCards.push_back(saved);
    }
    for (const auto& card : firstSet) slot->cardPrices[CardPriceManager::GetKey(card->id)] = engine::Decimal::Parse("0.50");
    // This replaces the 0.50 the loop has just given the first card, so it must come after it. A
    // price of its own shows that the screen reads the slot and not one common value.
    slot->cardPrices[CardPriceManager::GetKey(firstSet.at(0)->id)] = engine::Decimal::Parse("12.50");
    ASSERT_TRUE(SaveUtility::SaveGame(slot));
    // The slot has changed since the scene was started, so the rewards have to read the shop's
    // records again after the save.
    rewards->LoadShopRecordsFromSlot();
    // Four coins are enough for one reward at 3 after the free pick, and the 1 left over is too
    // little for another.
    inventory->SetPlayerCoins(4);
    Seconds(1.0f);
    island->SwitchState(State::RewardsScreen, false);
    ASSERT_TRUE(StepUntil([&] { return island->State() == State::RewardsScreen && Showing("Reward 1"); }));
    // The rewards wait for the end of the victory talk (this scene has none: they are open at once).
    rewards->rewardsOpen = false;
    game->Step(2);
    EXPECT_FALSE(Showing("Reward 1"));
    rewards->ShowRewards();
    game->Step(2);
    ASSERT_TRUE(Showing("Reward 1"));
    if (device == Device::Mouse) Shoot("island-rewards.png");
    EXPECT_TRUE(rewards->rewardsShown);
    EXPECT_FALSE(Showing("Continue")) << "nothing taken yet";
    ASSERT_EQ(rewards->currentRewards.size(), 3u);
    ASSERT_EQ(rewards->currentRewards[2]->rewardType, IslandRewardsManagers::IslandRewardType::WildcardShiny);

    // The wildcard first, for free: its card choice opens; closing it without a card gives it back.
    Choose("Reward 3");
    ASSERT_TRUE(StepUntil([&] { return Showing("Card 0"); }, 2.0f));
    if (device == Device::Mouse) Shoot("island-rewards-wildcard.png");
    // Each card with its market price as a shiny Mint copy at the slot's prices, and the binder's marks.
    auto* first = Find("Card 0");
    ASSERT_EQ(CardPriceManager::GetCardPrices().at(CardPriceManager::GetKey(firstSet[0]->id)), engine::Decimal::Parse("12.50"));
    EXPECT_GT(CardPriceManager::GetShinyPriceModifier(), engine::Decimal()) << "the price model is set up on the island";
    // The expected text is built with the shop's own price and money functions, so this checks
    // which card, condition and shine the screen asks for, not the price formula itself.
    EXPECT_EQ(first->transform()->Find("Price/Amount")->gameObject()->GetComponent<engine::Text>()->text(),
              ToTextUtilities::GetMoneyToString(CardPriceManager::GetCardPrice(firstSet[0]->id, Types::CardCondition::Mint, true)));
    EXPECT_TRUE(first->transform()->Find("ShinyInBinder"));
    EXPECT_TRUE(Find("Card 1")->transform()->Find("InBinder"));
    EXPECT_FALSE(Find("Card 2")->transform()->Find("InBinder") || Find("Card 2")->transform()->Find("ShinyInBinder"));
    if (device == Device::Controller) Press(engine::ActionButton::BackButton);
    else Choose("Close");
    game->Step(2);
    // Closing without a card must leave the wildcard unsold. The free pick is still unused as
    // well, which the next purchase and the coins counted after it confirm.
    EXPECT_FALSE(rewards->currentRewards[2]->sold);
    EXPECT_TRUE(Showing("Reward 1"));

    // The decoration for free, then the wildcard for 3 with a card chosen.
    Choose("Reward 1");
    EXPECT_TRUE(rewards->currentRewards[0]->sold);
    game->Step(2);
    EXPECT_TRUE(Showing("Continue"));
    Choose("Reward 3");
    ASSERT_TRUE(StepUntil([&] { return Showing("Card 0"); }, 2.0f));
    Choose("Card 0");
    game->Step(2);
    EXPECT_EQ(rewards->cardsToAddToMail.size(), 1u);
    EXPECT_TRUE(Showing("Continue"));
    Seconds(1.0f);
    // The decoration took the free pick and the wildcard cost 3, so 4 - 3 = 1. Had the closed
    // choice been charged or used up the free pick, the sum would differ.
    EXPECT_EQ(inventory->PlayerCoins(), 1);
    Choose("Reward 2");
    EXPECT_FALSE(rewards->currentRewards[1]->sold) << "1 coin does not buy a reward of 3";

    // A slot that cannot be written keeps the player here, saying so.
    loggedErrors.Allow("rewards were not saved");
    // The hook answers each file step with an error number, or 0 to let it through. Failing the
    // read is enough to stop this save, since the slot is read before it is written.
    engine::File::SetFaultHookForTests(
        [](engine::File::Step at, const std::string&) { return at == engine::File::Step::Read ? EACCES : 0; });
    Choose("Continue");
    // The hook applies to file access everywhere, so it is taken away right after the press. The
    // second try would fail too if it stayed.
    engine::File::SetFaultHookForTests(nullptr);
    EXPECT_TRUE(switches.empty());
    game->Step(2);
    ASSERT_TRUE(Showing("Error"));
    // Searching backwards from position 0 can match only at the start, so this asks for the
    // beginning of the text and leaves the reason after it open.
    EXPECT_EQ(Find("Error")->GetComponent<engine::Text>()->text().rfind("Game not saved: ", 0), 0u);
    EXPECT_TRUE(Showing("Continue")) << "the player can try again";

    Choose("Continue");
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0], SceneUtility::Scene::ZedoRoda);
    // The slot is read again, since the pointer from the start of the test still holds the state
    // from before the rewards were saved.
    slot = SaveUtility::GetStoredSlot(SceneCommunicatorUtility::currentSaveIndex);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->incomingMail.size(), 2u) << "the decorations and the card travel apart";
    island->SwitchState(State::Map, true);
    game->Step(2);
    EXPECT_FALSE(rewards->rewardsShown) << "the screen's state goes with it";
}

TEST(IslandScreensData, TheScreensRefuseASceneWithoutOneOfTheirManagersAndTheDecorationsComeInTheShopsOrder) {
    testsupport::TempFolder saves;
    // These tests do not use the fixture, so they clear the shared state themselves and send it to
    // a folder of their own. The folder is declared first and is therefore removed last, after the
    // game.
    testsupport::ResetShopProcessState(saves.path());
    engine::test::HeadlessGame game;
    engine::RegisterImageImporters();
    auto& root = game.Spawn("Managers");
    root.AddComponent<CampfireManager>();
    root.AddComponent<IslandVendingMachineManager>();
    root.AddComponent<IslandViewDeckManager>();
    root.AddComponent<IslandRulesManager>();
    engine::GameObject* canvas = SceneParts::ScreenCanvas();
    try {
        IslandScreens::BuildAll(*canvas, root);
        // This line is reached only if nothing was thrown. An exception of another type is not
        // caught below and fails the test as well.
        ADD_FAILURE() << "a scene without the rewards' manager was built";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("rewards"), std::string::npos) << e.what();
    }
    auto& rewards = root.AddComponent<IslandRewardsManagers>();
    // The decorations are loaded directly, because the build above stopped before the rewards had
    // a manager to load them into.
    IslandScreens::LoadIslandDecorations(rewards);
    ASSERT_EQ(rewards.islandDecorations.size(), 5u);
    EXPECT_TRUE(rewards.islandDecorations[0]->islandTrophy);
    EXPECT_TRUE(rewards.islandDecorations[1]->islandFinalTrophy);
    for (const auto& d : rewards.islandDecorations) EXPECT_TRUE(d->image) << d->name;
    game.Start();
    // An id is the offset plus the place in the list, so the order of loading decides it: the
    // third decoration gets the offset plus 2. The ids are read after the start.
    EXPECT_EQ(rewards.islandDecorations[2]->Id(), IslandRewardsManagers::islandDecorationIdOffset + 2);
}

TEST(IslandScreensData, EveryRulePageReadsInEachOfTheSixLanguages) {
    testsupport::TempFolder saves;
    testsupport::ResetShopProcessState(saves.path());
    LocalisationUtility::Initialize(TextAccessor::LoadFromData()->localisation);
    const auto pages = IslandScreens::ReadRulePages();
    // An empty list would make the loops below pass without reading a single page.
    ASSERT_FALSE(pages.empty());
    // The loop takes the languages by number and includes Japanese as the last. A language added
    // after it in the enum would not be covered until this bound is moved.
    for (int l = 0; l <= static_cast<int>(LocalisationUtility::Language::Japanese); ++l) {
        LocalisationUtility::SetLanguage(static_cast<LocalisationUtility::Language>(l));
        for (const auto& page : pages) EXPECT_FALSE(LocalisationUtility::GetLocalisedString(page).empty()) << l << ": " << page;
    }
    // The language is shared by the whole process, so it is set back for the tests that follow.
    // The checks inside the loop do not leave the test when they fail, so this line is still
    // reached.
    LocalisationUtility::SetLanguage(LocalisationUtility::Language::English);
}

// Each TEST_P above runs once for each of the three devices, with the device in its name. The
// tests of IslandScreensData take no device and run once.
INSTANTIATE_TEST_SUITE_P(Devices, IslandScreensTest,
                         ::testing::Values(Device::Mouse, Device::Touch, Device::Controller), DeviceName);

}  // namespace
