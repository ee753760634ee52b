/*
 * Tests how focus moves between linked nodes under a controller and what the controller manager
 * does around it. A fixture lays out nine counting nodes, and simulated stick and button input
 * runs through whole frames until the manager's focused node, scheme or glyphs can be read. Most
 * cases first let the controller take over from the mouse, because input before that belongs to
 * the mouse. Others call the manager directly to change state, store focus or ask what the
 * continue button would do.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "UiSceneFixture.h"
#include "engine/core/Log.h"
#include "engine/input/ControllerActions.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "game/core/PauseManager.h"
#include "game/flow/DoorClockManager.h"
#include "game/flow/GameTurnManager.h"
#include "game/room/RodedoveManager.h"
#include "game/ui/DirectionalSelectableForController.h"
#include "game/ui/WorldCollider.h"

namespace {

using Direction = DirectionalSelectableForController::Direction;
using Scheme = ControllerManager::ControllerSchemeType;
using State = UIStateManager::UIStateType;
using engine::ActionAxis;
using engine::ActionButton;

// Replaces the focus hooks with counters, so a test can tell how often focus came and went and not
// just where it is now.
class CountingNode : public DirectionalSelectableForController {
public:
    int focusEvents = 0, unfocusEvents = 0;
    void HandleDirectionalFocus() override { ++focusEvents; }
    void HandleDirectionalUnfocus() override { ++unfocusEvents; }
};

// A 3 x 3 grid of nodes, each linked to its neighbours in all eight directions:
//   0 1 2
//   3 4 5
//   6 7 8
struct NavigationFixture : UiSceneFixture {
    std::array<CountingNode*, 9> grid{};

    void SetUp() override {
        UiSceneFixture::SetUp();
        // The registry collected the managers already; the pause menu joins it by hand.
        ManagerUtility::staticManagers.emplace_back(&managers->AddComponent<PauseManager>());
        // The scene's repeat intervals; held directions step again every 0.3 s.
        input->directionalAutoSpeed = engine::AnimationCurve::Constant(0, 10, 0.3f);
        // All nine nodes are made before any link is set, since links point forwards as well as
        // back.
        for (int i = 0; i < 9; ++i) {
            grid[i] = &game.Spawn("Node" + std::to_string(i)).AddComponent<CountingNode>();
            grid[i]->isDirectionalSelectable = true;
        }
        // Gives null outside the grid, and a null link is what makes focus stop at the edge. Row
        // 1, column 2 gives index 5.
        const auto at = [this](int row, int col) -> CountingNode* {
            return row < 0 || row > 2 || col < 0 || col > 2 ? nullptr : grid[row * 3 + col];
        };
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                CountingNode& n = *grid[r * 3 + c];
                n.upSelectionObject = at(r - 1, c);
                n.downSelectionObject = at(r + 1, c);
                n.leftSelectionObject = at(r, c - 1);
                n.rightSelectionObject = at(r, c + 1);
                // Up means one row less and right one column more: from node 4, at row 1 and
                // column 1, this link leads to row 0, column 2, which is node 2.
                n.rightUpSelectionObject = at(r - 1, c + 1);
                n.rightDownSelectionObject = at(r + 1, c + 1);
                n.leftDownSelectionObject = at(r + 1, c - 1);
                n.leftUpSelectionObject = at(r - 1, c - 1);
            }
    }
    // Takes the controller and lets the take-over settle.
    void BeginWithController() {
        Begin();
        game.input().ConnectController();
        game.input().SetButton(ActionButton::TopFaceButton, true);
        game.Step();
        // Let go before the settling frames, so no test begins with this button still held.
        game.input().SetButton(ActionButton::TopFaceButton, false);
        game.Step(3);
        // An ASSERT in a helper leaves the helper alone; the calling test is marked as failed but
        // runs on.
        ASSERT_TRUE(controller->controllerActive);
    }
    // Tilts the stick for one frame and lets it return to rest.
    void Tilt(float h, float v) {
        game.input().SetAxis(ActionAxis::LeftStickHorizontal, h);
        game.input().SetAxis(ActionAxis::LeftStickVertical, v);
        game.Step();
        game.input().SetAxis(ActionAxis::LeftStickHorizontal, 0.0f);
        game.input().SetAxis(ActionAxis::LeftStickVertical, 0.0f);
        game.Step(2);
    }
    DirectionalSelectableForController* Focused() const { return controller->CurrentlyFocussedSelectable(); }
};

}  // namespace

TEST_F(NavigationFixture, TheStickMovesFocusFromTheCentreInEachOfTheEightDirections) {
    BeginWithController();
    struct Case {
        const char* name;
        float h, v;
        int expected;
    };
    const Case cases[] = {
        {"up", 0, 1, 1},          {"down", 0, -1, 7},          {"left", -1, 0, 3},
        {"right", 1, 0, 5},       {"right-up", 0.5f, 0.5f, 2}, {"right-down", 0.5f, -0.5f, 8},
        {"left-down", -0.5f, -0.5f, 6}, {"left-up", -0.5f, 0.5f, 0},
    };
    for (const Case& c : cases) {
        // Focus goes back to the centre before each tilt, so a wrong move in one case does not
        // spoil the next.
        controller->SetFocusForDirectionalEvents(grid[4]);
        ASSERT_EQ(Focused(), grid[4]);
        Tilt(c.h, c.v);
        EXPECT_EQ(Focused(), grid[c.expected]) << c.name;
    }
    EXPECT_EQ(grid[4]->unfocusEvents, 8) << "the centre loses focus once per move";
    // Node 5 is reached by the tilt to the right and by no other case.
    EXPECT_EQ(grid[5]->focusEvents, 1);
}

TEST_F(NavigationFixture, SkippedNodesArePassedOverAndFocusStaysAtTheEdge) {
    grid[1]->skipOver = true;
    BeginWithController();
    controller->SetFocusForDirectionalEvents(grid[0]);
    Tilt(1, 0);
    EXPECT_EQ(Focused(), grid[2]) << "the skipped middle of the top row is passed over";
    EXPECT_EQ(grid[1]->focusEvents, 0);
    Tilt(1, 0);
    EXPECT_EQ(Focused(), grid[2]) << "no link to the right: focus stays";
    Tilt(0, 1);
    EXPECT_EQ(Focused(), grid[2]);

    // A row of skipped nodes that closes into a ring leads nowhere.
    grid[3]->rightSelectionObject = grid[4];
    grid[4]->skipOver = true;
    grid[5]->skipOver = true;
    grid[4]->rightSelectionObject = grid[5];
    grid[5]->rightSelectionObject = grid[4];
    controller->SetFocusForDirectionalEvents(grid[3]);
    Tilt(1, 0);
    EXPECT_EQ(Focused(), grid[3]);
}

TEST_F(NavigationFixture, HoldingTheStickRepeatsTheStep) {
    // Shortens the fixture's interval of 0.3 s, so that the repeat falls within the frames stepped
    // below.
    input->directionalAutoSpeed = engine::AnimationCurve::Constant(0, 10, 0.1f);
    BeginWithController();
    controller->SetFocusForDirectionalEvents(grid[3]);
    game.input().SetAxis(ActionAxis::LeftStickHorizontal, 1.0f);
    game.Step(2);  // a change is seen from the next frame on
    EXPECT_EQ(Focused(), grid[4]) << "at once";
    game.Step(3);
    EXPECT_EQ(Focused(), grid[4]) << "not before the repeat interval";
    // The first step came within 0.02 s of the tilt, so the repeat is due by about 0.12 s. The
    // check before was made at 0.05 s, this one at 0.17 s.
    game.Step(12);
    EXPECT_EQ(Focused(), grid[5]);
}

namespace {
// Adds a bool to the grid fixture: whether the node last pointed at is still active when the
// controller takes over.
struct TakeOverFixture : NavigationFixture, ::testing::WithParamInterface<bool> {};
}  // namespace

TEST_P(TakeOverFixture, TheControllerTakingOverFocusesTheLastPointedNodeOrElseTheDefault) {
    const bool lastStillActive = GetParam();
    Begin();
    // Two different corners are used for the default and for the last pointed node, so the result
    // tells which of the two was chosen.
    controller->currentDefaultSelectable = grid[0];
    controller->SetLastFocussedSelectable(grid[8]);
    grid[8]->gameObject()->SetActive(lastStillActive);
    game.input().ConnectController();
    game.input().SetButton(ActionButton::TopFaceButton, true);
    game.Step(4);
    EXPECT_EQ(Focused(), lastStillActive ? grid[8] : grid[0]);
}

// The names become part of the test names, where GoogleTest allows just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(LastPointedNode, TakeOverFixture, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "StillActive" : "Inactive"); });

TEST_F(NavigationFixture, TheMouseTakingOverFiresTheUnfocusHookAndShowsTheCursorCanvas) {
    auto& canvas = game.Spawn("CursorCanvas");
    controller->cursorCanvas = &canvas;
    auto& glyph = game.Spawn("Glyph");
    // Keeps the glyph from looking for a sprite, as this scene has no glyph sets; the test is
    // about showing and hiding alone.
    glyph.AddComponent<ControllerButtonUiElement>().DoNotChangeSprite = true;
    Begin();
    EXPECT_FALSE(glyph.activeSelf()) << "no glyphs while the mouse is in use";
    game.input().ConnectController();
    game.input().SetButton(ActionButton::TopFaceButton, true);
    game.Step(3);
    ASSERT_TRUE(controller->controllerActive);
    EXPECT_FALSE(canvas.activeSelf()) << "hidden while focus hops between nodes";
    // The glyph appears with a delay, so more frames are needed than the take-over itself takes.
    game.Step(12);
    EXPECT_TRUE(glyph.activeSelf());
    controller->SetFocusForDirectionalEvents(grid[4]);
    // Remembered because the steps so far may already have moved focus; the check below is for one
    // more event.
    const int unfocusBefore = grid[4]->unfocusEvents;

    // Pressing a mouse button is enough to hand control back to the mouse.
    game.input().SetMouseButton(0, true);
    game.Step(2);
    EXPECT_FALSE(controller->controllerActive);
    EXPECT_TRUE(canvas.activeSelf());
    EXPECT_EQ(grid[4]->unfocusEvents, unfocusBefore + 1);
    EXPECT_EQ(Focused(), grid[4]) << "the node stays recorded as focused";
    EXPECT_TRUE(glyph.activeSelf()) << "glyphs go a moment later";
    game.Step(12);
    EXPECT_FALSE(glyph.activeSelf());
}

TEST_F(NavigationFixture, RefocusSkipsStoredNodesThatBecameInactiveAndSparesTheLaptop) {
    BeginWithController();
    // Stores nodes 0, 1 and 2 in that order. Refocusing takes the latest first, so node 2 is the
    // first candidate.
    for (int i : {0, 1, 2}) {
        controller->SetFocusForDirectionalEvents(grid[i]);
        controller->StoreCurrentSelectable();
    }
    grid[2]->gameObject()->SetActive(false);
    // Focus is moved to a node that was never stored, so both a refocus and the lack of one can be
    // seen.
    controller->SetFocusForDirectionalEvents(grid[4]);

    controller->UiStateChanged(State::LaptopState, false);
    controller->RefocusStoredSelectable(false);
    EXPECT_EQ(Focused(), grid[4]) << "the laptop keeps its own focus";
    // With true the refocus goes ahead even in the laptop state. Node 2 is inactive and is
    // dropped, node 1 gets focus and becomes the default, and node 0 is left in the list.
    controller->RefocusStoredSelectable(true);
    EXPECT_EQ(Focused(), grid[1]);
    EXPECT_EQ(controller->currentDefaultSelectable.Get(), grid[1]);
    ASSERT_EQ(controller->previouslyHighlightedSelectables.size(), 1u);
    EXPECT_EQ(controller->previouslyHighlightedSelectables[0].Get(), grid[0]);
}

TEST_F(NavigationFixture, SchemesFollowTheFirstMappingOfTheState) {
    auto& cursorObjects = game.Spawn("CursorSchemeObjects");
    auto& actionObjects = game.Spawn("ActionSchemeObjects");
    // Each entry gives a scheme, the states it serves and the objects shown with it. RoomState
    // stands in both, so the order of the entries decides.
    controller->schemeMappings = {
        {Scheme::Cursor, {State::RoomState}, {&cursorObjects}},
        {Scheme::FullyActionDriven, {State::LaptopState, State::RoomState}, {&actionObjects}},
    };
    BeginWithController();
    EXPECT_EQ(controller->CurrentScheme(), Scheme::Cursor) << "the room is listed first by the cursor mapping";
    controller->UiStateChanged(State::LaptopState, false);
    EXPECT_EQ(controller->CurrentScheme(), Scheme::FullyActionDriven);
    // Changing scheme switches the objects of the old one off as well as those of the new one on.
    EXPECT_FALSE(cursorObjects.activeSelf());
    EXPECT_TRUE(actionObjects.activeSelf());
    controller->UiStateChanged(State::MapState, false);
    EXPECT_EQ(controller->CurrentScheme(), controller->defaultScheme) << "a state no mapping lists";
}

TEST_F(NavigationFixture, StateActionsWaitForBlockersAndNeverTakePressesForEmptyLists) {
    controller->stateSpecificActions.resize(1);
    int backs = 0;
    controller->stateSpecificActions[0].uiState = State::RoomState;
    controller->stateSpecificActions[0].backEvent.AddListener([&] { ++backs; });
    BeginWithController();
    controller->UiStateChanged(State::RoomState, false);
    // Holds the button for three frames and then leaves two frames after the release for the press
    // to be handled.
    const auto press = [this](ActionButton b) {
        game.input().SetButton(b, true);
        game.Step(3);
        game.input().SetButton(b, false);
        game.Step(2);
    };

    press(ActionButton::SelectButton);
    // Looked at after the release: a press that nobody took can still be read for a while.
    EXPECT_TRUE(input->IsSelecting()) << "no select action is bound, so the press is still there";

    auto& panel = game.Spawn("SidePanel");
    auto& blocker = panel.AddComponent<CountingNode>();
    controller->ToggleBlockerForStateActions(&blocker, true);
    // Blocked twice on purpose. A list that took the same node twice would still hold it after the
    // single release below.
    controller->ToggleBlockerForStateActions(&blocker, true);
    press(ActionButton::BackButton);
    EXPECT_EQ(backs, 0) << "blocked while the panel has the controller's attention";
    // A press that was not taken can linger, so ten frames pass before the blocker goes. The count
    // of 1 below then comes from the second press alone.
    game.Step(10);
    controller->ToggleBlockerForStateActions(&blocker, false);
    EXPECT_TRUE(controller->elementsBlockingStateSpecificActions.empty()) << "registered once";
    press(ActionButton::BackButton);
    EXPECT_EQ(backs, 1);
}

TEST_F(NavigationFixture, AGlyphShowsTheSpriteOfItsButtonForTheControllerInUse) {
    using Glyph = ControllerButtonUiElement;
    // Makes a small sprite that the checks recognise by its name; its picture does not matter.
    auto sprite = [](const char* name) {
        auto s = engine::Sprite::Create(engine::Texture2D::Create(4, 4));
        s->name = name;
        return s;
    };
    // The Playstation set lists another button first, so a glyph that simply took the first entry
    // would show the triangle.
    controller->controllerSets = {
        {Glyph::ControllerType::Xbox, {{Glyph::ControllerButton::BottomFace, sprite("xbox-a")}}},
        {Glyph::ControllerType::Playstation,
         {{Glyph::ControllerButton::TopFace, sprite("ps-triangle")},
          {Glyph::ControllerButton::BottomFace, sprite("ps-cross")}}},
    };
    auto& object = game.Spawn("Glyph");
    auto& image = object.AddComponent<engine::Image>();
    auto& hold = game.SpawnChild(object, "Hold").AddComponent<engine::Image>();
    auto& glyph = object.AddComponent<Glyph>();
    glyph.icon = &image;
    glyph.holdIcon = &hold;
    glyph.currentType = Glyph::ControllerType::Playstation;
    BeginWithController();
    // Glyphs show up a moment after the take-over, so the object is not active before these frames
    // have run.
    game.Step(12);
    ASSERT_TRUE(object.activeSelf());
    ASSERT_TRUE(image.sprite);
    EXPECT_EQ(image.sprite->name, "ps-cross");
    EXPECT_FLOAT_EQ(hold.fillAmount, 0.0f);
    glyph.FillHoldIcon(0.4f);
    EXPECT_FLOAT_EQ(hold.fillAmount, 0.4f);

    engine::LogCapture log;
    glyph.currentType = Glyph::ControllerType::Switch;
    // Switching the object off and on makes the glyph choose its sprite again for the changed
    // type.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(image.sprite->name, "ps-cross") << "no set for the type: the sprite stays";
    EXPECT_EQ(log.Lines(engine::LogType::Error).size(), 1u);
    EXPECT_TRUE(log.Contains("No glyph set for controller type Switch")) << "the type by name";

    glyph.currentType = Glyph::ControllerType::Xbox;
    // The Xbox set exists but lists just BottomFace, so this time the type is found and the button
    // is not.
    glyph.controllerButton = Glyph::ControllerButton::LeftBumper;
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(log.Contains("No glyph for button LeftBumper"));
    // The text still names the cross: a failed lookup leaves the sprite from the last successful
    // one in place.
    EXPECT_NE(glyph.ToString().find(" controllerButton:LeftBumper  IconName:ps-cross"), std::string::npos)
        << glyph.ToString();
}

namespace {
// Counts selections in place of the real reaction, so the test can see that the controller passed
// the press on.
class SelectionCounter : public WorldCollider {
public:
    int selections = 0;
    void HandleSelection() override { ++selections; }
};
}  // namespace

TEST_F(NavigationFixture, TheRoomContinueButtonTakesTheFirstWaitingThing) {
    using Continue = ControllerManager::RoomContinueState;
    using Turn = GameTurnManager::TurnState;
    // Plain objects with the managers' fields; nothing here runs the day.
    auto& holder = game.Spawn("RoomManagers");
    auto& bird = holder.AddComponent<RodedoveManager>();
    auto& turn = holder.AddComponent<GameTurnManager>();
    auto& door = holder.AddComponent<DoorClockManager>();
    // The new managers have to be in the registry, which was filled before they were made.
    for (engine::Component* c : std::initializer_list<engine::Component*>{&bird, &turn, &door})
        ManagerUtility::staticManagers.emplace_back(c);
    struct Case {
        bool birdReady;
        Turn turnState;
        bool doorOpen;
        Continue expected;
    };
    // The cases show the order of choice. A ready bird comes first; otherwise an open door or the
    // morning speeds up time, and an evening with the door closed ends the day.
    const Case cases[] = {
        {true, Turn::Evening, false, Continue::StartZeridodaDialogue},
        {false, Turn::Evening, false, Continue::TurnInForNight},
        {false, Turn::Evening, true, Continue::SpeedUpMorningTime},
        {false, Turn::Morning, false, Continue::SpeedUpMorningTime},
    };
    for (const Case& c : cases) {
        bird.dialogueReady = c.birdReady;
        turn.turnState = c.turnState;
        door.doorOpen = c.doorOpen;
        EXPECT_EQ(controller->GetRoomContinueState(), c.expected) << static_cast<int>(c.expected);
    }

    auto& zeridoda = game.Spawn("Zeridoda").AddComponent<SelectionCounter>();
    controller->rodedoveCollider = &zeridoda;
    // Set again because the last case of the loop left it false.
    bird.dialogueReady = true;
    controller->TryGoToPhoneOrDialogue();
    EXPECT_EQ(zeridoda.selections, 1);
}

TEST_F(NavigationFixture, AStateOpenedWithTheMouseGetsItsSchemeWhenTheControllerTakesOver) {
    // The mapping lists no objects, so the scheme itself is the one thing to check.
    controller->schemeMappings = {{Scheme::Cursor, {State::CardBinderState}, {}}};
    Begin();
    // Reported while the mouse is still in use, so the state has to be remembered until the
    // controller takes over.
    controller->UiStateChanged(State::CardBinderState, false);
    game.input().ConnectController();
    game.input().SetButton(ActionButton::TopFaceButton, true);
    game.Step(3);
    ASSERT_TRUE(controller->controllerActive);
    EXPECT_EQ(controller->CurrentScheme(), Scheme::Cursor) << "the binder's scheme, not the room's default";
    controller->UiStateChanged(State::LaptopState, false);
    // No mapping here lists the laptop, so this is the default scheme.
    EXPECT_EQ(controller->CurrentScheme(), Scheme::FullyActionDriven);
}
