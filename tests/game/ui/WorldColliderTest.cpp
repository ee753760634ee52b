/*
 * Checks how a world collider gains and loses focus, takes a select press, and registers with its
 * managers across scene start, enable and disable. Small recording subclasses count the hook calls
 * or note their order, and the tests compare those records after stepping a headless scene. Most
 * tests spawn and configure the object first, then start the scene, then drive it by reported
 * hits, controller focus or mouse clicks. Hits have to be reported before each step, because focus
 * depends on an unbroken run of them from frame to frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiSceneFixture.h"
#include "game/ui/ControllerGravityManager.h"
#include "game/ui/FocusOnMouseHover.h"
#include "game/ui/WorldCollider.h"

namespace {

class CountingCollider : public WorldCollider {
public:
    int selections = 0, focusStarts = 0, focusEnds = 0;
    void HandleSelection() override { ++selections; }
    void HandleFocusStart() override { ++focusStarts; }
    void HandleFocusEnd() override { ++focusEnds; }
};

// A room object that replaces the scene-start step and runs the base's within its own, noting
// the order of the steps.
class RoomObjectWithOwnSceneStart : public WorldCollider {
public:
    std::vector<std::string> steps;
    bool managersAtFirstEnable = false;
    void Awake() override {
        // The base step runs the awake hook, so "awake hook" is noted before "own scene start".
        // Moving this call below the push would swap the two.
        WorldCollider::Awake();
        steps.push_back("own scene start");
    }
    void HandleAwake() override { steps.push_back("awake hook"); }
    void OnEnable() override {
        // Two entries exist only at the first enable, since each enable adds a third or later one.
        // The check comes before the base's OnEnable, so the pointers must already have been set
        // by the scene-start step.
        if (steps.size() == 2) managersAtFirstEnable = cursorManager && inputManager && controllerManager;
        WorldCollider::OnEnable();
        steps.push_back("enable");
    }
};

// Reads the select press in its per-frame step, as a screen would.
class PressReader : public engine::Component {
public:
    InputManager* input = nullptr;
    int presses = 0;
    // Adds 1 for a frame in which the press is read and 0 otherwise, so the total also shows
    // whether one click was read twice.
    void Update() override { presses += input->IsSelecting(); }
};

struct ColliderFixture : UiSceneFixture {
    CountingCollider* collider = nullptr;
    void SpawnCollider() {
        collider = &game.Spawn("Stand").AddComponent<CountingCollider>();
        // Selectable by default here; a test that needs otherwise changes it after spawning.
        collider->worldColliderSelection = true;
    }
    // One frame in which the cursor's ray cast reports the collider.
    void HoveredFrame() {
        // The hit goes in before the step so that this frame's updates find it. A bare Step() is
        // therefore a frame without a hit.
        collider->MouseOverHit();
        game.Step();
    }
};

}  // namespace

TEST_F(ColliderFixture, CursorFocusLastsAsLongAsTheHitsKeepComing) {
    SpawnCollider();
    Begin();
    HoveredFrame();
    EXPECT_TRUE(collider->WorldFocussed());
    HoveredFrame();
    HoveredFrame();
    EXPECT_EQ(collider->focusStarts, 1) << "one start for an unbroken run";
    game.Step();
    EXPECT_FALSE(collider->WorldFocussed()) << "ends late in the first frame without a hit";
    EXPECT_EQ(collider->focusEnds, 1);
}

TEST_F(ColliderFixture, HoveredWhilePausedStaysUnfocusedUntilTheCursorComesBack) {
    SpawnCollider();
    Begin();
    GameStateManager::gameState = GameStateManager::GameState::Paused;
    HoveredFrame();
    EXPECT_FALSE(collider->WorldFocussed());
    GameStateManager::gameState = GameStateManager::GameState::Gameplay;
    HoveredFrame();
    EXPECT_FALSE(collider->WorldFocussed()) << "the run of hits started while paused";
    // One frame without a hit breaks the run that began during the pause, so the next hit counts
    // as the cursor arriving anew.
    game.Step();
    HoveredFrame();
    EXPECT_TRUE(collider->WorldFocussed());
}

TEST_F(ColliderFixture, SelectionTakesTheLatchedPressOnlyWhenSelectable) {
    SpawnCollider();
    int events = 0;
    collider->selectEvent.AddListener([&] { ++events; });
    Begin();
    const std::pair<bool, int> cases[] = {{true, 1}, {false, 0}};
    for (const auto& [selectable, expected] : cases) {
        collider->worldColliderSelection = selectable;
        // Both counters start each case at zero, otherwise the selection from the first case would
        // still show in the second, which expects 0.
        collider->selections = events = 0;
        collider->ControllerFocussed();
        Click();
        game.Step(2);
        EXPECT_EQ(collider->selections, expected) << selectable;
        EXPECT_EQ(events, expected) << selectable;
        EXPECT_EQ(input->IsSelecting(), !selectable) << "only a selectable collider reads the press";
    }
}

TEST_F(ColliderFixture, ALateSelectionCheckLetsThePerFrameReadersGoFirst) {
    SpawnCollider();
    collider->checkSelectionInLateUpdate = true;
    auto& reader = game.Spawn("Screen").AddComponent<PressReader>();
    reader.input = input;
    Begin();
    collider->ControllerFocussed();
    Click();
    // The click and these steps make four frames in all. The reader takes the press in its Update,
    // leaving none for the collider's later check, hence 1 and 0.
    game.Step(2);
    EXPECT_EQ(reader.presses, 1);
    EXPECT_EQ(collider->selections, 0);
}

TEST_F(ColliderFixture, AColliderThatCannotBeFocussedIgnoresHitsAndNavigation) {
    SpawnCollider();
    collider->SetCanBeFocussed(false);
    Begin();
    HoveredFrame();
    collider->ControllerFocussed();
    EXPECT_FALSE(collider->WorldFocussed());
    EXPECT_EQ(collider->focusStarts, 0);
}

TEST_F(ColliderFixture, DisablingEndsFocusAndForgetsTheHits) {
    SpawnCollider();
    collider->isDirectionalSelectable = true;
    Begin();
    HoveredFrame();
    // Set by hand so that the disable has a reference to clear. The expectations follow without a
    // step, so the cleanup must happen within SetActive itself.
    controller->currentlyFocussedSelectable = collider;
    collider->gameObject()->SetActive(false);
    EXPECT_FALSE(collider->WorldFocussed());
    EXPECT_FALSE(collider->mouseOverLastFrame);
    EXPECT_EQ(controller->currentlyFocussedSelectable.Get(), nullptr);
    collider->gameObject()->SetActive(true);
    HoveredFrame();
    EXPECT_TRUE(collider->WorldFocussed()) << "a fresh run of hits after re-enabling";
}

TEST_F(ColliderFixture, TheSceneStartStepRunsBeforeTheFirstEnableAndCanBeExtended) {
    auto& gravity = managers->AddComponent<ControllerGravityManager>();
    auto& object = game.Spawn("Mail").AddComponent<RoomObjectWithOwnSceneStart>();
    object.controllerGravity = true;
    // Starts without stepping a frame, so the recorded steps come from the start alone.
    game.Start();
    EXPECT_EQ(object.steps, (std::vector<std::string>{"awake hook", "own scene start", "enable"}));
    EXPECT_TRUE(object.managersAtFirstEnable);
    EXPECT_EQ(gravity.registrations.size(), 2u) << "the scene start and the enable each register";
}

TEST_F(ColliderFixture, GravityRegistrationsInTheShopAreAllWithdrawnOnDisable) {
    auto& gravity = managers->AddComponent<ControllerGravityManager>();
    SpawnCollider();
    collider->controllerGravity = true;
    Begin();
    EXPECT_EQ(gravity.registrations.size(), 2u) << "the enable and the scene start each register";
    // A single disable has to remove both entries; withdrawing just one would leave the list at
    // size 1.
    collider->gameObject()->SetActive(false);
    EXPECT_TRUE(gravity.registrations.empty());
}

TEST_F(ColliderFixture, AnInactiveHubObjectFocusesWithoutItsRing) {
    auto& hub = game.Spawn("Laptop").AddComponent<FocusOnMouseHover>();
    managers->GetComponent<RoomFocusManager>()->focussableObjects.push_back({});  // the laptop's record
    auto& ring = game.Spawn("Ring");
    hub.highlightRing = &ring;
    int starts = 0, ends = 0;
    hub.startFocusEvent.AddListener([&] { ++starts; });
    hub.endFocusEvent.AddListener([&] { ++ends; });
    Begin();
    const std::pair<bool, bool> cases[] = {{false, true}, {true, false}};
    for (const auto& [inactive, ringShown] : cases) {
        hub.SetInactive(inactive);
        // Hidden before each case, so a visible ring can only come from StartFocus: shown for the
        // active hub, still hidden for the inactive one.
        ring.SetActive(false);
        hub.StartFocus();
        EXPECT_TRUE(hub.WorldFocussed());
        EXPECT_EQ(ring.activeSelf(), ringShown) << inactive;
        hub.EndFocus();
        EXPECT_FALSE(ring.activeSelf());
    }
    // Two passes with one start and one end each: the inactive hub raises its focus events too,
    // and only the ring is held back.
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, 2);
}
