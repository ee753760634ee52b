// The island run in its scene: the map drawn from its scene data, a node chosen with a mouse, a
// finger or a controller, the walk, and the node's battle opened at the card table; the pause
// menu's way back to the shop; a saved run continued on its node.
#include "island/IslandRulesManager.h"
#include "CardTableFixture.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector4.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PauseManager.h"
#include "game/core/SaveUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "island/CardGameMatchRunner.h"
#include "island/CgiTipsManager.h"
#include "island/IslandDialogueManager.h"
#include "island/IslandManager.h"
#include "island/IslandMapManager.h"
#include "scenes/IslandMapBuilder.h"

namespace cardtable {
namespace {

using CardGameIsland::IslandMapManager;
using IslandState = IslandManager::CardGameIslandState;
using MapState = IslandMapManager::MapState;

// The fixture runs the whole island scene through the game's own loop. OpenRun prepares the slot
// and loads the scene, WaitingOnTheMap steps until a node can be chosen, and ChooseNode passes the
// choice in as input from the current device. Tests call them in that order, because Island(),
// Map() and View() dereference managers that have to be in a loaded scene. The battles are then
// played with the helpers inherited from CardTableFixture.
struct IslandRunScene : CardTableFixture {
    // The island scene with a run, as the shop's flight or the main menu's continue opens it.
    void OpenRun(bool drawn, bool continueGame = false) {
        // The match is static state and outlives a scene, so one left by an earlier run is dropped
        // before the next scene opens.
        CardGameIslandScene::tableMatch.reset();
        SceneCommunicatorUtility::currentSaveIndex = 0;
        // Both values are set before the scene loads, so that the run opens from slot 0 and knows
        // whether it is new or continued.
        SceneCommunicatorUtility::continueGame = continueGame;
        // The assignment builds the new game before it destroys an old one. The tests that save in
        // one game and continue in another therefore call game.reset() before they come here.
        game = std::make_unique<engine::test::HeadlessGame>(1.0f / 30.0f);
        engine::Application::SetPersistentDataPath(saves.path());  // the new loop reset it
        // A filled slot is left as it is. The tests of a continued run depend on this: they write
        // slot 0 first, and overwriting it here would lose the run they continue.
        if (!SaveUtility::GetStoredSlot(0)) {
            // The shop's slot the flight left from.
            auto slot = std::make_shared<SaveUtility::SaveData>();
            slot->saveSlotIndex = 0;
            slot->gameTurn = 40;
            slot->setOrder = std::vector<std::int32_t>{0, 1, 2};
            // A failed ASSERT in a helper leaves only the helper. The test itself goes on, without
            // a loaded scene, so this failure is the first one to read in its output.
            ASSERT_TRUE(SaveUtility::SaveGame(slot));
        }
        // The tests that take a screenshot pass true. The others run without a window, since they
        // look at states and objects rather than at pixels.
        if (drawn) {
            window = testsupport::OffscreenWindow();
            game->SetRenderSystem(window.get());
        }
        // The scenes are registered before one is loaded by its name. The two steps after the load
        // come before the first manager lookup, whose result is dereferenced unchecked.
        GameScenes::RegisterAll();
        game->Start();
        engine::SceneManager::LoadScene("cardGameIsland");
        game->Step(2);
        // The island's conversations are built with its dialogues: the run goes on without them.
        ManagerUtility::GetManager<CardGameIsland::IslandDialogueManager>()->skipDialogues = true;
        // The device is read here, so a test that wants the controller sets the field before it
        // calls OpenRun.
        if (device == Device::Controller) game->input().ConnectController();
    }
    IslandManager& Island() { return *ManagerUtility::GetManager<IslandManager>(); }
    IslandMapManager& Map() { return *ManagerUtility::GetManager<IslandMapManager>(); }
    // The slot no longer stands on the island, and the shop plays the loss's cutscene.
    static void ExpectTheRunClosedInTheSlot() {
        // The slot is read back through SaveUtility instead of asking the island's managers, so
        // the check covers what a later start of the game would find.
        const auto saved = SaveUtility::GetStoredSlot(0);
        ASSERT_TRUE(saved && saved->cardGameIslandSavedState);
        EXPECT_FALSE(saved->cardGameIslandSavedState->onCardGameIsland);
        EXPECT_TRUE(SceneCommunicatorUtility::triggerIslandLossCutscene);
    }
    IslandMapView& View() { return *ManagerUtility::GetManager<IslandMapView>(); }
    // All three conditions must hold in the same step: the island can already be in its Map state
    // while a transition still runs, and the map has states of its own. The result is false when
    // the wait runs out, so callers wrap it in ASSERT_TRUE.
    bool WaitingOnTheMap() {
        return StepUntil([&] {
            return Island().currentState == static_cast<std::int32_t>(IslandState::Map) &&
                   Map().CurrentState() == MapState::WaitingForNodeSelection && !Island().transitioningStates;
        });
    }
    // Nothing is checked on the way to the button, so the id must belong to a node of the loaded
    // map.
    engine::GameObject& NodeButton(std::int32_t id) {
        return *View().ViewOf(Map().NodeWithId(id))->button.Get()->gameObject();
    }
    // Chooses the node as the device does: the pointer taps it; the controller's cursor moves
    // onto it and presses select.
    void ChooseNode(std::int32_t id) {
        const engine::Vector2 at = ScreenOfUi(NodeButton(id));
        if (device == Device::Controller) {
            game->input().MoveMouseTo(at);
            // The steps between the move and the press let the button under the cursor take the
            // focus before select arrives.
            game->Step(2);
            Press(engine::ActionButton::SelectButton);
            return;
        }
        Tap(at);
    }
};

TEST_F(IslandRunScene, TheMapIsDrawnWithItsNodesFigureAndPurse) {
    OpenRun(true);
    ASSERT_TRUE(WaitingOnTheMap());
    Seconds(2.0f);  // the starting coins and token have come in
    EXPECT_TRUE(View().screen.Get()->activeInHierarchy());
    EXPECT_EQ(Island().State(), IslandState::Map);
    // Rings mark the nodes within one move. From the start that is node 1; node 3 follows node 1,
    // so its ring stays hidden until the player stands there.
    EXPECT_TRUE(View().ViewOf(Map().NodeWithId(1))->selectableRing.Get()->activeInHierarchy());
    EXPECT_FALSE(View().ViewOf(Map().NodeWithId(3))->selectableRing.Get()->activeInHierarchy());
    EXPECT_EQ(View().coins.Get()->text(), "x3");
    EXPECT_TRUE(View().deckButton.Get()->activeInHierarchy());
    EXPECT_FALSE(View().rulesButton.Get()->activeInHierarchy());  // not on the starting node
    // The pointer over a node describes it.
    game->input().MoveMouseTo(ScreenOfUi(NodeButton(1)));
    Seconds(0.2f);
    EXPECT_TRUE(View().ViewOf(Map().NodeWithId(1))->button.Get()->focussed);
    EXPECT_TRUE(View().preview.Get()->activeInHierarchy());
    Shoot("island-map.png");
}

TEST_F(IslandRunScene, ACampfireNodeOpensTheCampfireOverTheMap) {
    OpenRun(true);
    ASSERT_TRUE(WaitingOnTheMap());
    Map().SetPlayerAtLoadedNode(3);  // as a won battle there leaves it: node 5's campfire is next
    game->Step(2);
    ChooseNode(5);
    // The limit has to cover the figure's walk to the node as well as the change of state after
    // it.
    ASSERT_TRUE(StepUntil([&] { return Island().State() == IslandState::Campfire; }, 6.0f));
    EXPECT_FALSE(View().screen.Get()->activeInHierarchy());
    Seconds(2.0f);
    Shoot("island-run-campfire.png");
}

TEST_F(IslandRunScene, ANodeChosenByEachDeviceIsWalkedToAndItsBattleOpensAtTheTable) {
    for (const Device d : {Device::Mouse, Device::Touch, Device::Controller}) {
        SCOPED_TRACE(DeviceName(d));
        // The framework has already set the fixture up once, so each pass takes it down and resets
        // it by hand. The device is assigned after the reset and before OpenRun, which reads it.
        TearDown();
        Reset();
        device = d;
        OpenRun(false);
        ASSERT_TRUE(WaitingOnTheMap());
        ChooseNode(1);
        ASSERT_TRUE(StepUntil([&] { return Map().CurrentState() == MapState::TravellingToNextNode; }, 2.0f));
        // The current node changes at the choice, not on arrival: it is already node 1 while the
        // figure is still walking.
        EXPECT_EQ(Map().CurrentNode()->id, 1);
        // Nothing is saved at the choice: the slot still stands on the start.
        const auto saved = SaveUtility::GetStoredSlot(0);
        ASSERT_TRUE(saved && saved->cardGameIslandSavedState);
        EXPECT_EQ(saved->cardGameIslandSavedState->playerAtNodeId, 0);
        ASSERT_TRUE(StepUntil([&] { return Island().State() == IslandState::Battle; }, 6.0f));
        EXPECT_FALSE(View().screen.Get()->activeInHierarchy());
        ASSERT_TRUE(PlayersMain(60.0f)) << "the match did not open";
        ASSERT_TRUE(Game().CurrentOpponent());
        // The opponent and the score to win belong to the node, so comparing both shows that the
        // battle was opened for the node that was chosen.
        EXPECT_EQ(Game().CurrentOpponent()->name, Map().NodeWithId(1)->opponentName);
        EXPECT_EQ(CardGameManager::scoreToWin, Map().NodeWithId(1)->scoreToWin);
    }
}

TEST_F(IslandRunScene, TheControllersTriggersOpenTheDeckAndTheRulesOnlyWhileTheIslandIsNotPaused) {
    device = Device::Controller;
    OpenRun(true);
    ASSERT_TRUE(WaitingOnTheMap());
    // Away from the start the rules book has its button too.
    Map().SetPlayerAtLoadedNode(1);
    game->Step(2);
    ASSERT_TRUE(View().rulesButton.Get()->activeInHierarchy());
    Island().TogglePause(true);
    Press(engine::ActionButton::LeftTrigger);
    // The wait gives a trigger that was wrongly accepted time to change the state; checking
    // straight after the press could miss it.
    Seconds(1.0f);
    EXPECT_EQ(Island().State(), IslandState::Map) << "paused: the trigger does nothing";
    ManagerUtility::GetManager<PauseManager>()->SelectPauseButton(PauseManager::PauseButtonType::Resume);
    game->Step(2);
    ASSERT_FALSE(Island().IslandPaused());
    Press(engine::ActionButton::LeftTrigger);
    ASSERT_TRUE(StepUntil([&] { return Island().State() == IslandState::ViewDeck; }, 2.0f));
    // Viewing the deck stores the state it was opened from, so this leads back to the map, where
    // the second trigger can be tried.
    Island().ReturnToStoredState();
    ASSERT_TRUE(WaitingOnTheMap());
    Press(engine::ActionButton::RightTrigger);
    ASSERT_TRUE(StepUntil([&] { return Island().State() == IslandState::ViewRules; }, 2.0f));
    // The book really opens over the map, and back closes it onto the map again.
    auto* rules = ManagerUtility::FindManager<CardGameIsland::IslandRulesManager>();
    ASSERT_NE(rules, nullptr) << "the run cannot find its rules book";
    EXPECT_TRUE(StepUntil([&] { return rules->uiShown; }, 2.0f));
    Seconds(2.5f);
    Shoot("island-run-rules-book.png");
    Press(engine::ActionButton::BackButton);
    // The state and the book's own flag are checked in the same step, because the state alone
    // would not show that the book has gone from the screen.
    EXPECT_TRUE(StepUntil([&] { return Island().State() == IslandState::Map && !rules->uiShown; }, 4.0f));
}

TEST_F(IslandRunScene, LeavingFromThePauseMenuGoesBackToTheShopWithTheRunClosed) {
    OpenRun(false);
    ASSERT_TRUE(WaitingOnTheMap());
    std::vector<SceneUtility::Scene> switches;
    // The handler records the requested scene instead of loading it, so the island's managers are
    // still there to be checked afterwards. It captures a local vector by reference and must not
    // be called after the test body ends.
    Island().switchScene = [&](SceneUtility::Scene s) { switches.push_back(s); };
    // The key is down for one step and then released, which makes it a single press. The pause is
    // checked after two more steps.
    game->input().SetKey(engine::KeyCode::Escape, true);
    game->Step();
    game->input().SetKey(engine::KeyCode::Escape, false);
    game->Step(2);
    ASSERT_TRUE(Island().IslandPaused());
    ManagerUtility::GetManager<PauseManager>()->SelectPauseButton(PauseManager::PauseButtonType::QuitIsland);
    game->Step(2);
    // Comparing the whole list also proves that the shop was asked for once and that no other
    // scene was.
    ASSERT_EQ(switches, std::vector<SceneUtility::Scene>{SceneUtility::Scene::ZedoRoda});
    ExpectTheRunClosedInTheSlot();
}

TEST_F(IslandRunScene, QuittingFromThePauseMenuSaysTheRunIsSavedWhereItStands) {
    OpenRun(true);
    ASSERT_TRUE(WaitingOnTheMap());
    Island().TogglePause(true);
    game->Step(2);
    auto& pause = *ManagerUtility::GetManager<PauseManager>();
    pause.SelectPauseButton(PauseManager::PauseButtonType::QuitToMenu);
    game->Step(2);
    ASSERT_TRUE(pause.CurrentState());
    // Choosing to quit does not leave at once: the menu first moves to its confirming state, and
    // the note belongs to that state's parent object.
    ASSERT_EQ(pause.CurrentState()->stateType, PauseManager::PauseMenuStateType::ConfirmQuit);
    engine::GameObject* note = pause.CurrentState()->stateParentObject.Get()->FindChild("Note");
    ASSERT_TRUE(note && note->activeInHierarchy());
    const std::string said = note->GetComponent<engine::Text>()->text();
    // Two checks are needed, since a note could contain the reassuring words and still carry the
    // warning meant for places where nothing is saved.
    EXPECT_NE(said.find("saved where it stands"), std::string::npos) << said;
    EXPECT_EQ(said.find("not saved"), std::string::npos) << "the island saved its run at the node: " << said;
    Shoot("island-pause-confirm-quit.png");
}

TEST_F(IslandRunScene, TheMapsTipCoversNoMapButton) {
    OpenRun(true);
    ASSERT_TRUE(WaitingOnTheMap());
    Map().SetPlayerAtLoadedNode(3);  // away from the start: the tip and the Rules button show
    // The waiting state is entered again after the move, so that what it shows is worked out with
    // the player on node 3.
    Map().SwitchMapState(MapState::WaitingForNodeSelection);
    game->Step(2);
    auto* tips = ManagerUtility::GetManager<CardGameIsland::CgiTipsManager>();
    engine::GameObject* tip = tips->tipParent.Get();
    ASSERT_TRUE(tip && tip->activeInHierarchy());
    ASSERT_TRUE(View().rulesButton.Get()->activeInHierarchy());
    // The box starts at the first corner and grows over all four, so it does not depend on their
    // order. Corners (2,1), (2,5), (8,5) and (8,1) give (2, 1, 8, 5).
    const auto box = [](const engine::GameObject& element) {
        engine::Vector3 c[4];
        element.GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        engine::Vector4 b(c[0].x, c[0].y, c[0].x, c[0].y);  // min x, min y, max x, max y
        for (const auto& p : c) b = {std::min(b.x, p.x), std::min(b.y, p.y), std::max(b.z, p.x), std::max(b.w, p.y)};
        return b;
    };
    std::vector<engine::GameObject*> buttons{View().deckButton.Get(), View().rulesButton.Get(), View().backButton.Get()};
    for (const auto& node : Map().nodesParent) buttons.push_back(&NodeButton(node->id));
    const auto t = box(*tip);
    int checked = 0;
    for (engine::GameObject* button : buttons) {
        // Hidden buttons are skipped because the tip may lie over the place of something that is
        // not shown.
        if (!button->activeInHierarchy()) continue;
        ++checked;
        const auto r = box(*button);
        // Two boxes overlap when they do so on both axes. The comparisons are strict, so touching
        // edges pass: a tip from x 0 to 100 and a button from 100 to 150 fail at 100 < 100.
        EXPECT_FALSE(t.x < r.z && r.x < t.z && t.y < r.w && r.y < t.w) << "the tip covers " << button->name();
    }
    // Without a least count the test would pass if the buttons were all hidden and the loop
    // compared nothing.
    EXPECT_GE(checked, 3);
    Shoot("island-map-tip-clear.png");
}

TEST_F(IslandRunScene, AWonBattlesRewardReturnsToTheMapOnTheNodeWithTheRunSaved) {
    OpenRun(false);
    ASSERT_TRUE(WaitingOnTheMap());
    auto& inventory = *ManagerUtility::GetManager<CardGameIsland::IslandInventoryManager>();
    inventory.playerDeck = CardGameIsland::CardGameMatchRunner::DeckFromIds(StrongDeck());
    // The goal is changed before the node is chosen, because the battle takes its score to win
    // from the node.
    Map().NodeWithId(1)->scoreToWin = 4;
    ChooseNode(1);
    ASSERT_TRUE(StepUntil([&] { return Island().State() == IslandState::Battle; }, 6.0f));
    ASSERT_TRUE(PlayersMain(60.0f));
    ASSERT_TRUE(PlayTheMatch()) << Moves();
    ASSERT_GT(Side(true).trophies, Side(false).trophies) << Moves();
    ASSERT_TRUE(StepUntil([&] { return Shown(Table().gameResultsParent); }, 20.0f));
    // The order follows the table: the finish button on the results brings up the rewards, and
    // taking one of those leads back to the map.
    PressScreenButton(*Table().finishGameButton.Get()->gameObject());
    ASSERT_TRUE(Shown(Table().claimRewardParent));
    PressScreenButton(*Table().claimRewardParent.Get()->FindChild("Token"));
    ASSERT_TRUE(WaitingOnTheMap());
    EXPECT_TRUE(View().screen.Get()->activeInHierarchy());
    EXPECT_FALSE(Shown(Table().gameUiParent)) << "the table is put away under the map";
    EXPECT_EQ(inventory.WarlockTokens(), 2);
    // The slot is read after the map waits again, since the run is saved on the way back. Its node
    // and tokens must match what the managers hold.
    const auto saved = SaveUtility::GetStoredSlot(0);
    ASSERT_TRUE(saved && saved->cardGameIslandSavedState);
    EXPECT_EQ(saved->cardGameIslandSavedState->playerAtNodeId, 1);
    EXPECT_EQ(saved->cardGameIslandSavedState->warlockTokens, 2);
    EXPECT_TRUE(saved->cgiTutorialSeen);
    // Once the save has been said, the next nodes wait for a choice.
    Seconds(1.5f);
    EXPECT_TRUE(View().saveNotice.Get()->gameObject()->activeInHierarchy());
    EXPECT_TRUE(View().ViewOf(Map().NodeWithId(3))->selectableRing.Get()->activeInHierarchy());
}

TEST_F(IslandRunScene, ALostBattleEndsTheRunInTheSlotOnTheWayBackToTheShop) {
    OpenRun(false);
    std::vector<SceneUtility::Scene> switches;
    Island().switchScene = [&](SceneUtility::Scene s) { switches.push_back(s); };
    ASSERT_TRUE(WaitingOnTheMap());
    // A later visit (a lost first battle of the first visit is tried again instead), with a
    // deck that loses, taken into node 1's battle.
    Island().firstIslandVisit = false;
    auto& inventory = *ManagerUtility::GetManager<CardGameIsland::IslandInventoryManager>();
    inventory.playerDeck = CardGameIsland::CardGameMatchRunner::DeckFromIds(WeakDeck());
    ChooseNode(1);
    ASSERT_TRUE(StepUntil([&] { return Island().State() == IslandState::Battle; }, 6.0f));
    ASSERT_TRUE(PlayersMain(60.0f));
    ASSERT_TRUE(PlayTheMatch()) << Moves();
    // The loss is asserted before the results are used. A draw would stop the test here, as it
    // would not show what a lost battle does.
    ASSERT_LT(Side(true).trophies, Side(false).trophies) << Moves();
    ASSERT_TRUE(StepUntil([&] { return Shown(Table().gameResultsParent); }, 20.0f));
    EXPECT_EQ(Table().finishGameButtonText.Get()->text(), "Return to Shop");
    PressScreenButton(*Table().finishGameButton.Get()->gameObject());
    game->Step(2);
    ASSERT_EQ(switches, std::vector<SceneUtility::Scene>{SceneUtility::Scene::ZedoRoda});
    // Closed in the slot at once: leaving the game now cannot bring the run back.
    ExpectTheRunClosedInTheSlot();
}

TEST_F(IslandRunScene, ARunSavedOnANodeTheMapDoesNotHaveIsNamedOnTheMapOfANewRun) {
    // This first game serves only to write the slot. It is released before OpenRun creates its
    // own, and OpenRun then finds slot 0 filled and keeps it.
    game = std::make_unique<engine::test::HeadlessGame>(1.0f / 30.0f);
    engine::Application::SetPersistentDataPath(saves.path());
    auto slot = std::make_shared<SaveUtility::SaveData>();
    slot->saveSlotIndex = 0;
    slot->gameTurn = 40;
    slot->setOrder = std::vector<std::int32_t>{0, 1, 2};
    slot->cardGameIslandSavedState = std::make_shared<SaveUtility::CardGameIslandSavedState>();
    slot->cardGameIslandSavedState->onCardGameIsland = true;
    slot->cardGameIslandSavedState->playerAtNodeId = 99;
    ASSERT_TRUE(SaveUtility::SaveGame(slot));
    game.reset();
    OpenRun(false, true);
    ASSERT_TRUE(WaitingOnTheMap());
    // An unknown node does not stop the run from opening: the player is put on the starting node,
    // and the notice names the number that was not found.
    EXPECT_EQ(Map().CurrentNode(), Map().StartingNode());
    ASSERT_TRUE(View().saveNotice.Get()->gameObject()->activeInHierarchy());
    EXPECT_NE(View().saveNotice.Get()->text().find("node 99"), std::string::npos) << View().saveNotice.Get()->text();
}

TEST_F(IslandRunScene, AContinuedRunStandsOnItsSavedNodeWithItsMap) {
    OpenRun(false);
    ASSERT_TRUE(WaitingOnTheMap());
    // As a won battle's reward leaves it: on node 1, the deck drawn, five coins, saved.
    Map().SetPlayerAtLoadedNode(1);
    auto& inventory = *ManagerUtility::GetManager<CardGameIsland::IslandInventoryManager>();
    // The result is not used. The call is made so that the run has a deck before it is saved.
    inventory.GetPlayerDeck();
    inventory.SetPlayerCoins(5);
    Island().ReturnToMapAfterNode();
    ASSERT_TRUE(Island().lastSave) << Island().lastSave.error;
    // The types are copied out as numbers because the nodes go away with the first game, before
    // the continued run can be compared with them.
    std::vector<std::int32_t> types;
    for (const auto* node : Map().islandNodeColliders) types.push_back(static_cast<std::int32_t>(node->nodeType));
    const auto deck = inventory.GetPlayerDeckForSave();

    // The scene is taken down first, then the render system is detached, and the game is destroyed
    // last.
    engine::SceneManager::Reset();
    game->SetRenderSystem(nullptr);
    game.reset();
    RandomUtility::ResetForTests(true, 999);  // another seed: the map must come from the save
    OpenRun(false, true);
    ASSERT_TRUE(WaitingOnTheMap());
    EXPECT_EQ(Map().CurrentNode()->id, 1);
    EXPECT_FLOAT_EQ(Map().playerPosition.x, Map().NodeWithId(1)->position.x);
    std::vector<std::int32_t> resumed;
    for (const auto* node : Map().islandNodeColliders) resumed.push_back(static_cast<std::int32_t>(node->nodeType));
    // Equal lists mean the same node types in the same order. The deck below is compared by its
    // size alone.
    EXPECT_EQ(resumed, types);
    auto& again = *ManagerUtility::GetManager<CardGameIsland::IslandInventoryManager>();
    EXPECT_EQ(again.PlayerCoins(), 5);
    EXPECT_EQ(again.GetPlayerDeckForSave().size(), deck.size());
    EXPECT_TRUE(View().ViewOf(Map().NodeWithId(3))->selectableRing.Get()->activeInHierarchy());
}

}  // namespace
}  // namespace cardtable
