/*
 * Drives the shop door, the clock face and two curve-based animators through a headless game,
 * stepping whole frames and then reading public fields and transforms. DoorFixture wires door,
 * clock, room focus and UI states into one scene, so a call such as OpenDoor() can be followed
 * into shutters, focusable objects and notifications. The ClockFace tests need just a clock and
 * what it draws on, while AnimationFixture runs a single animator at 0.1 s per frame.
 * GameStateManager::gameState is static and shared: animations and door timers advance during
 * Gameplay and stand still while Paused, so tests that pause depend on its value at each Step().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../ui/UiSceneFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/ui/Text.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/core/ManagerUtility.h"
#include "game/core/PauseManager.h"
#include "game/shop/RushHourManager.h"
#include "game/flow/ScriptedEventManager.h"
#include "game/core/TimerUtility.h"
#include "game/events/AcceptedBountiesUiManager.h"
#include "game/events/BoosterDraftManager.h"
#include "game/events/BountyBoard.h"
#include "game/events/GoalManager.h"
#include "game/flow/ClockAnimator.h"
#include "game/flow/DoorClockManager.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/GameTurnManager.h"
#include "support/ShopManagerSetup.h"
#include "game/market/MagazineManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/market/NewsManager.h"
#include "game/room/AmbientRotation.h"
#include "game/room/AudioManager.h"
#include "game/room/CutsceneManager.h"
#include "game/room/DecorationManager.h"
#include "game/room/RadioMusicManager.h"
#include "game/room/RoomStateManager.h"
#include "game/room/WeatherManagers.h"
#include "game/room/WorldObjectAnimate.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/ui/ControlUtility.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/HighlightDotHandler.h"
#include "game/ui/InputManager.h"
#include "game/ui/NotificationManager.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/UIStateManager.h"
#include "support/LoggedErrors.h"

namespace {

using State = UIStateManager::UIStateType;
using Focus = RoomFocusManager::FocussableObjectType;

engine::Vector3 Euler(engine::Transform* t) { return t->localEulerAngles(); }

// The shop's manager root with the door, the clock face, the room focus and a state machine whose
// records each have a camera.
struct DoorFixture : UiSceneFixture {
    // Filled in by SetUp() and null before it. The fixture deletes none of these; they point at
    // components that were spawned through the game.
    DoorClockManager* door = nullptr;
    GameTurnManager* turns = nullptr;
    ClockAnimator* clock = nullptr;
    RoomFocusManager* focus = nullptr;
    UIStateManager* ui = nullptr;
    AmbientRotation* rightLeaf = nullptr;
    AmbientRotation* leftLeaf = nullptr;
    // Same order as door->windowRotators, so index i here is also the i-th shutter the door
    // starts.
    std::vector<WorldObjectAnimate*> shutters;
    HighlightDotHandler* exteriorDot = nullptr;

    // Components and their curves are put in place before Begin(), so that start-up finds the
    // scene wired. Two links of the room focus are the exception and are set after it.
    void SetUp() override {
        UiSceneFixture::SetUp();
        engine::GameObject* root = managers;
        ui = &root->AddComponent<UIStateManager>();
        game.SpawnChild(*root, "Notifications").AddComponent<NotificationManager>();

        auto& day = game.SpawnChild(*root, "Day");
        clock = &day.AddComponent<ClockAnimator>();
        turns = &day.AddComponent<GameTurnManager>();

        focus = managers->GetComponent<RoomFocusManager>();
        // Door and clock start out not focusable. A test that expects canBeFocussed to become true
        // therefore sees a real change, and one that expects it to become false has to set it to
        // true first.
        for (Focus type : {Focus::Door, Focus::Clock}) {
            RoomFocusManager::FocussableObject object;
            object.type = type;
            object.uiStateType = State::ShopExteriorState;
            object.objectMesh = &game.Spawn("Mesh " + RoomFocusManager::TypeName(type));
            object.canBeFocussed = false;
            focus->focussableObjects.push_back(object);
        }

        // Records are pushed in numeric order so that a state's value is also its index in
        // ui->states. The dot assignment below and the notifying check in the shut-door test index
        // the vector that way; skipping or reordering a record would make them hit another state.
        for (int i = 0; i < 32; ++i) {
            UIStateManager::UIState record;
            record.type = static_cast<State>(i);
            record.cameraPosition = &game.Spawn("Camera " + UIStateManager::StateName(record.type));
            ui->states.push_back(std::move(record));
        }
        exteriorDot = &game.Spawn("ExteriorDot").AddComponent<HighlightDotHandler>();
        ui->states[static_cast<std::size_t>(State::ShopExteriorState)].notificationObject = exteriorDot;

        // The door swings over 0.75 s, the left leaf over 1.5 s: the door's own swing counts.
        auto& doorPivot = game.Spawn("DoorPivot");
        rightLeaf = &doorPivot.AddComponent<AmbientRotation>();
        rightLeaf->tiltCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.75f, 1.0f);
        rightLeaf->toRotate = {0, 90, 0};
        leftLeaf = &game.Spawn("LeftDoorPivot").AddComponent<AmbientRotation>();
        leftLeaf->tiltCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.5f, 1.0f);
        leftLeaf->toRotate = {0, -90, 0};

        auto& doorObject = game.SpawnChild(*root, "DoorClock");
        door = &doorObject.AddComponent<DoorClockManager>();
        door->doorPivot = &doorPivot;
        door->leftDoorPivot = leftLeaf;
        // Each shutter rises by 1 over 0.5 s. With starts 0.2 s apart neighbouring runs overlap:
        // the first moves from 0.2 to 0.7 s, the second from 0.4 to 0.9 s.
        for (int i = 0; i < 5; ++i) {
            auto& shutter = game.Spawn("Shutter " + std::to_string(i)).AddComponent<WorldObjectAnimate>();
            shutter.curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f);
            shutter.animatePosition = true;
            shutter.positionDelta = {0, 1, 0};
            shutters.push_back(&shutter);
            door->windowRotators.emplace_back(&shutter);
        }
        testsupport::AddShopManagers(*root);
        Begin();
        // The room focus sits on the root here: hand it what it would find on its parent.
        focus->inputManager = input;
        focus->stateManager = ui;
    }
    template <class... T>
    void AddManagers() {
        (managers->AddComponent<T>(), ...);
    }
    // Returns a reference into the vector, so writes reach the room focus itself; it is valid only
    // until focussableObjects grows. An unknown type throws, which fails the test at once instead
    // of handing out a null.
    RoomFocusManager::FocussableObject& Object(Focus type) {
        for (auto& object : focus->focussableObjects)
            if (object.type == type) return object;
        throw std::logic_error("no object");
    }
    // A select press that the room focus reads in the next frame.
    void Select() {
        input->selectingTimer = 0.0f;
        game.Step();
    }
};

}  // namespace

TEST_F(DoorFixture, TheDoorGetsItsSoundSourceOnCreation) {
    // The fixture puts no AudioSource on the pivot, so one found here was added during start-up.
    EXPECT_NE(door->doorPivot->GetComponent<engine::AudioSource>(), nullptr);
    // FLT_MAX is the resting value of both timers, before any closing. CloseDoor() replaces the
    // maximum with the time the swing still needs.
    EXPECT_FLOAT_EQ(door->doorCloseTimer, FLT_MAX);
    EXPECT_FLOAT_EQ(door->doorCloserTimerMax, FLT_MAX);
}

TEST_F(DoorFixture, ShuttersStartOneAfterAnotherEveryFifthOfASecond) {
    // Set to true by hand because the fixture starts it as false; otherwise the check after
    // OpenDoor() would hold even if nothing had been changed.
    Object(Focus::Clock).canBeFocussed = true;
    door->OpenDoor();
    EXPECT_TRUE(door->doorOpen);
    EXPECT_FALSE(Object(Focus::Clock).canBeFocussed) << "the clock cannot be clicked once the shop is open";
    EXPECT_TRUE(rightLeaf->Animating());
    EXPECT_TRUE(leftLeaf->Animating());

    // Frames of 10 ms: each start falls within one frame of its time.
    std::vector<float> started(shutters.size(), -1.0f);
    // As in the started list, -1 means not seen yet, so only the first matching frame is recorded.
    // A shutter that failed to start would keep -1 and miss its expected time.
    float ended = -1.0f;
    for (int frame = 1; frame <= 200; ++frame) {
        game.Step();
        for (std::size_t i = 0; i < shutters.size(); ++i)
            if (started[i] < 0.0f && shutters[i]->animating) started[i] = frame * 0.01f;
        // Also proves that OpenDoor() raised the flag: had it been false from the beginning, ended
        // would become 0.01 and miss the expected 1.2.
        if (ended < 0.0f && !door->rotateWindowsForward) ended = frame * 0.01f;
    }
    // The tolerance of 0.0101 is one 10 ms frame plus a little room for float rounding.
    const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (std::size_t i = 0; i < shutters.size(); ++i) EXPECT_NEAR(started[i], expected[i], 0.0101f) << "shutter " << i;
    EXPECT_NEAR(ended, 1.2f, 0.0101f) << "one interval after the last shutter";
    EXPECT_FALSE(door->rotateWindowsBackward);
    // The loop covers 2 s, while the last shutter starts at 1.0 s and needs 0.5 s, so the whole
    // row has reached its upper position by now.
    for (WorldObjectAnimate* shutter : shutters) EXPECT_FLOAT_EQ(shutter->transform()->localPosition().y, 1.0f);

    // Closing runs the shutters backwards, in the same order, back down to where they started.
    door->CloseDoor();
    // 0.25 s after closing, the first shutter has been going down for about 0.05 s, while the
    // second waits until 0.4 s and is still fully up.
    game.Step(25);
    EXPECT_LT(shutters[0]->transform()->localPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(shutters[1]->transform()->localPosition().y, 1.0f);
    game.Step(200);
    EXPECT_FALSE(door->rotateWindowsBackward);
    for (WorldObjectAnimate* shutter : shutters) EXPECT_FLOAT_EQ(shutter->transform()->localPosition().y, 0.0f);
}

TEST_F(DoorFixture, TheShutDoorWaitsForItsOwnSwingThenOffersTheNight) {
    // The dot column is the expected notification on the shop exterior once the door has shut:
    // raised on turn 1, cleared on turn 2.
    struct Case {
        int turn;
        bool dot;
    } const cases[] = {{1, true}, {2, false}};
    for (const Case& c : cases) {
        turns->currentTurn = c.turn;
        // Start values are the opposite of what is expected after closing, so a check cannot pass
        // on a leftover from the fixture or from the previous round.
        turns->speedUpMorningTime = true;
        exteriorDot->gameObject()->SetActive(true);
        // Preset to the inverse of the expected result. This shows that the notification is
        // actively switched off on turn 2, not merely left alone.
        ui->ToggleNotificationForState(State::ShopExteriorState, !c.dot);
        Object(Focus::Door).canBeFocussed = false;
        Object(Focus::Door).tooltipText = "Shop door";
        door->OpenDoor();
        // 2 s is longer than both leaves and the shutters need, so closing starts from a fully
        // open door and the remaining swing is the full 0.75 s.
        game.Step(200);

        door->CloseDoor();
        EXPECT_FALSE(door->doorOpen);
        EXPECT_FALSE(turns->speedUpMorningTime);
        EXPECT_FLOAT_EQ(door->doorCloserTimerMax, 0.75f) << "the door's own remaining swing, not its leaf's";
        EXPECT_TRUE(door->checkDoorCloseTimer);
        game.Step(70);
        EXPECT_TRUE(door->checkDoorCloseTimer) << "0.7 s: still swinging";
        EXPECT_FALSE(Object(Focus::Door).canBeFocussed);
        // Now 0.8 s after closing, just past the door's 0.75 s. The left leaf with its 1.5 s curve
        // is still moving, yet the door can already be focussed again.
        game.Step(10);
        EXPECT_FALSE(door->checkDoorCloseTimer);
        EXPECT_TRUE(Object(Focus::Door).canBeFocussed);
        EXPECT_EQ(Object(Focus::Door).tooltipText, "Turn in for the night");
        EXPECT_EQ(ui->states[static_cast<std::size_t>(State::ShopExteriorState)].notifying, c.dot) << "day " << c.turn;
    }
    // Only the right leaf is checked, since the left one has not had its 1.5 s to return.
    EXPECT_NEAR(Euler(rightLeaf->transform()).y, 0.0f, 1e-3) << "swung back shut";
}

// Both calls are made during gameplay, so the close timer and the shutter sequence are already
// armed when the pause begins. Two paused seconds must use up none of that time.
TEST_F(DoorFixture, NothingMovesOutsideGameplay) {
    door->OpenDoor();
    door->CloseDoor();
    GameStateManager::gameState = GameStateManager::GameState::Paused;
    game.Step(200);
    EXPECT_TRUE(door->checkDoorCloseTimer);
    // lastWindowRotated counts the shutters started in the current run: 0 while paused, 5 once the
    // sequence has gone through.
    EXPECT_EQ(door->lastWindowRotated, 0);
    GameStateManager::gameState = GameStateManager::GameState::Gameplay;
    game.Step(200);
    EXPECT_FALSE(door->checkDoorCloseTimer);
    EXPECT_EQ(door->lastWindowRotated, 5);
}

TEST_F(DoorFixture, AFullCartTurnsTheEndOfTheDayIntoTheWarning) {
    auto& market = *managers->GetComponentInChildren<MarketplaceManager>();
    {
        // Takes the marketplace out of the static manager list for a single call, to show that
        // HandleEndDay() passes the requested state through when it finds none. The saved copy is
        // put back because the later checks need the marketplace again.
        const auto all = ManagerUtility::staticManagers;
        std::erase_if(ManagerUtility::staticManagers, [&](const auto& e) { return e.Get() == &market; });
        EXPECT_EQ(door->HandleEndDay(State::ShopExteriorState), State::ShopExteriorState) << "no marketplace";
        ManagerUtility::staticManagers = all;
    }
    using Cart = std::vector<std::shared_ptr<Types::MarketplaceListing>>;
    struct Case {
        Cart cart;
        State expected;
    };
    // Only whether the cart is empty matters here: a single default-constructed listing is enough
    // to turn the requested state into NotificationState.
    const Case cases[] = {
        {Cart{}, State::ShopExteriorState},
        {Cart{std::make_shared<Types::MarketplaceListing>()}, State::NotificationState},
    };
    for (const Case& c : cases) {
        market.cart = c.cart;
        EXPECT_EQ(door->HandleEndDay(State::ShopExteriorState), c.expected);
    }

    // The cart still holds the listing from the last case, so selecting the door leads to the
    // warning. Reordering the cases would break this step.
    door->DoorSelected(State::ShopExteriorState);
    EXPECT_EQ(ui->GetCurrentState(), State::NotificationState);
    market.cart = Cart{};
    door->DoorSelected(State::ShopExteriorState);
    EXPECT_EQ(ui->GetCurrentState(), State::ShopExteriorState);
}

TEST_F(DoorFixture, TheClockAnswersOnlyWhileItCanBeFocussed) {
    turns->currentTurn = 2;
    focus->FocusNewObject(Focus::Clock, false);
    Select();
    EXPECT_FALSE(turns->speedUpMorningTime) << "not focusable";

    Object(Focus::Clock).canBeFocussed = true;
    // The same focus and click as before, with only canBeFocussed changed, so the flag alone
    // accounts for the different outcome.
    focus->FocusNewObject(Focus::Clock, false);
    Select();
    EXPECT_TRUE(turns->speedUpMorningTime);
    // Focussed again so that ClockSelected(), called directly this time, has something to drop.
    focus->FocusNewObject(Focus::Clock, false);
    door->ClockSelected();
    EXPECT_EQ(focus->CurrentlyFocussedObject(), nullptr) << "the click drops the room focus";

    // Reset first, because the earlier click left it true and the final check would otherwise fail
    // whatever the click does.
    turns->speedUpMorningTime = false;
    door->OpenDoor();
    focus->FocusNewObject(Focus::Clock, false);
    Select();
    EXPECT_FALSE(turns->speedUpMorningTime) << "the open door takes the clock's focus away";
}

TEST(ClockFace, PhoneTextShowsTheHourAndTheTensOfMinutes) {
    // Hours are cut to whole numbers and minutes down to tens, without rounding up: 9.999 h with
    // 59.94 min reads 9:50. A minute value of 60 shows as 00, and the hour comes from the hours
    // value alone, so 10 h with 60 min reads 10:00 and not 11:00.
    struct Case {
        float hours, minutes;
        const char* text;
    } const cases[] = {
        {7.0f, 0.0f, "7:00"},   {9.62f, 37.0f, "9:30"}, {17.87f, 52.0f, "17:50"}, {12.08f, 5.0f, "12:00"},
        {12.17f, 10.0f, "12:10"}, {9.999f, 59.94f, "9:50"}, {10.0f, 60.0f, "10:00"},
    };
    engine::test::HeadlessGame game;
    auto& clock = game.Spawn("Clock").AddComponent<ClockAnimator>();
    auto& phone = game.Spawn("Phone").AddComponent<engine::Text>();
    clock.phoneTime = &phone;
    game.Start();
    for (const Case& c : cases) {
        clock.m_customTime.SetHours(c.hours);
        clock.m_customTime.SetMinutes(c.minutes);
        // A step of zero redraws the face from the time just set without moving it on.
        clock.IncrementGameTime(0.0f);
        EXPECT_EQ(phone.text(), c.text) << c.hours;
    }
}

TEST(ClockFace, HandsTurnSmoothlyOrStepToWholeValues) {
    engine::test::HeadlessGame game;
    auto& clock = game.Spawn("Clock").AddComponent<ClockAnimator>();
    auto& hourHand = game.Spawn("Hour");
    auto& minuteHand = game.Spawn("Minute");
    auto& phone = game.Spawn("Phone").AddComponent<engine::Text>();
    clock.hours = hourHand.transform();
    clock.minutes = minuteHand.transform();
    clock.phoneTime = &phone;
    // Different offsets with opposite signs, so mixing up the two hands would show.
    clock.hourHandOffsetDegrees = 10.0f;
    clock.minuteHandOffsetDegrees = -5.0f;
    game.Start();
    // Compares rotations as quaternions because an angle such as -60 may be read back as 300. A
    // quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product has to be 1.
    auto expectRotation = [](engine::Transform* t, engine::Vector3 euler) {
        const engine::Quaternion want = engine::Quaternion::Euler(euler);
        const engine::Quaternion got = t->localRotation();
        EXPECT_NEAR(std::fabs(engine::Quaternion::Dot(want, got)), 1.0f, 1e-5f) << euler.x << " " << euler.y << " " << euler.z;
    };

    clock.m_customTime.SetHours(2.5f);
    clock.m_customTime.SetMinutes(30.0f);
    clock.IncrementGameTime(0.0f);
    // Analog mode turns the hands about y, 30 degrees per hour and 6 per minute plus the offset:
    // 2.5 h gives 85 and 30 min gives 175. The half hour shows up as a hand between two marks.
    expectRotation(hourHand.transform(), {0, 2.5f * 30 + 10, 0});
    expectRotation(minuteHand.transform(), {0, 30 * 6 - 5, 0});

    // Without analog the hands turn about z in the negative direction, the offsets are left out
    // and the phone text is not written.
    clock.analog = false;
    phone.SetText("unchanged");
    // Values go to the nearest whole number, and halves go to the even one: 2.5 becomes 2 but 3.5
    // becomes 4, 30.5 becomes 30 but 31.5 becomes 32. Rounding halves up would fail the first
    // case.
    struct Case {
        float hours, minutes, wholeHours, wholeMinutes;
    } const cases[] = {{2.5f, 30.5f, 2, 30}, {3.5f, 31.5f, 4, 32}, {3.6f, 12.4f, 4, 12}};
    for (const Case& c : cases) {
        clock.m_customTime.SetHours(c.hours);
        clock.m_customTime.SetMinutes(c.minutes);
        clock.IncrementGameTime(0.0f);
        expectRotation(hourHand.transform(), {0, 0, -30 * c.wholeHours});
        expectRotation(minuteHand.transform(), {0, 0, -6 * c.wholeMinutes});
    }
    EXPECT_EQ(phone.text(), "unchanged");
}

namespace {
// Base for the animator tests. Frames last 0.1 s, so ten of them cover a one-second curve and
// expected values can be worked out by counting frames.
struct AnimationFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;  // first: it sees every line the test logs
    engine::test::HeadlessGame game{0.1f};
    // The state is static and outlives a test, so it is set before each one and reset in
    // TearDown(); the animators hold still when it is Paused.
    void SetUp() override { GameStateManager::gameState = GameStateManager::GameState::Gameplay; }
    void TearDown() override {
        loggedErrors.Verify();
        GameStateManager::ResetForTests();
    }
};
}  // namespace

TEST_F(AnimationFixture, AmbientRotationSwingsOutAndBackAroundItsRest) {
    auto& object = game.Spawn("Leaf");
    // Turned before the component is added, so 20 degrees becomes the rest pose that swings are
    // measured from.
    object.transform()->SetLocalEulerAngles({0, 20, 0});
    auto& swing = object.AddComponent<AmbientRotation>();
    swing.tiltCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    swing.toRotate = {0, 50, 0};
    int finishes = 0;
    swing.onAnimationFinish.AddListener([&] { ++finishes; });
    game.Start();
    EXPECT_FALSE(swing.Animating()) << "not started on creation unless asked";

    swing.StartForwardRotation();
    // 0.4 s of a 1 s linear curve: 20 + 0.4 * 50 = 40 degrees, with 0.6 s left.
    game.Step(4);
    EXPECT_NEAR(Euler(object.transform()).y, 40.0f, 1e-3);
    EXPECT_NEAR(swing.GetTimeLeft(), 0.6f, 1e-5);
    game.Step(10);
    EXPECT_NEAR(Euler(object.transform()).y, 70.0f, 1e-3) << "holds its end pose";
    EXPECT_EQ(finishes, 1);

    // The reverse run plays the curve from its end: after 0.3 s the leaf is at 20 + 0.7 * 50 = 55
    // degrees.
    swing.StartReverseRotation();
    EXPECT_FLOAT_EQ(swing.GetTimeLeft(), 1.0f);
    game.Step(3);
    EXPECT_NEAR(Euler(object.transform()).y, 55.0f, 1e-3);
    EXPECT_NEAR(swing.GetTimeLeft(), 0.7f, 1e-5);
    game.Step(10);
    EXPECT_NEAR(Euler(object.transform()).y, 20.0f, 1e-3) << "ends in its rest pose";

    // Moving the transform by hand does not change the rest pose, so the first reset returns to
    // 20. Only after SetDefaultRotation() does 33 become the pose that a reset restores.
    object.transform()->SetLocalEulerAngles({0, 33, 0});
    swing.ResetToDefault();
    EXPECT_NEAR(Euler(object.transform()).y, 20.0f, 1e-3);
    object.transform()->SetLocalEulerAngles({0, 33, 0});
    swing.SetDefaultRotation();
    swing.ResetToDefault();
    EXPECT_NEAR(Euler(object.transform()).y, 33.0f, 1e-3);
}

TEST_F(AnimationFixture, AmbientRotationLoopsAndHoldsWhilePaused) {
    auto& object = game.Spawn("Sign");
    auto& swing = object.AddComponent<AmbientRotation>();
    swing.tiltCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // The loop mode of the curve is what makes Looping() true, and a looping swing does not report
    // a finish.
    swing.tiltCurve.SetPostWrapMode(engine::WrapMode::Loop);
    swing.toRotate = {0, 0, 40};
    // Read at start-up, so it has to be set before game.Start().
    swing.animateOnAwake = true;
    swing.tiltSpeed = 2.0f;
    int finishes = 0;
    swing.onAnimationFinish.AddListener([&] { ++finishes; });
    game.Start();
    EXPECT_TRUE(swing.Looping());
    game.Step(6);  // 1.2 s of curve time: into the second round
    // With tiltSpeed 2, six frames give 1.2 s of curve time, which wraps to 0.2: 0.2 * 40 = 8
    // degrees.
    EXPECT_NEAR(Euler(object.transform()).z, 8.0f, 1e-2);
    EXPECT_EQ(finishes, 0);
    GameStateManager::gameState = GameStateManager::GameState::Paused;
    game.Step(3);
    EXPECT_NEAR(Euler(object.transform()).z, 8.0f, 1e-2);
    // The game is still paused here. One frame adds 0.2 s of curve time, giving 0.4 * 40 = 16
    // degrees, so the swing resumes where it stopped and the paused frames are not made up.
    swing.runOnPause = true;
    game.Step();
    EXPECT_NEAR(Euler(object.transform()).z, 16.0f, 1e-2);
}

TEST_F(AnimationFixture, WorldObjectAnimateRunsForwardToItsEndAndBackToItsStart) {
    auto& object = game.Spawn("Shutter");
    object.transform()->SetLocalPosition({1, 2, 3});
    object.transform()->SetLocalScale({1, 1, 1});
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.color = engine::Color(0, 0, 0, 1);
    auto& anim = object.AddComponent<WorldObjectAnimate>();
    anim.curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    anim.animatePosition = true;
    anim.positionDelta = {0, 2, 0};
    anim.animateRotation = true;
    anim.rotationDelta = {0, 0, 60};
    anim.rotationFactor = 0.0f;  // counts as 1
    anim.animateScale = true;
    anim.scaleDelta = {1, 0, 0};
    anim.animateColour = true;
    anim.finalColour = engine::Color(1, 1, 1, 1);
    int ends = 0;
    anim.onEnd.AddListener([&] { ++ends; });
    // Start-up records position, rotation, scale and colour as the start state, so the values
    // above must be set before it. It also takes oneShot and the one-second length from the curve.
    game.Start();
    EXPECT_TRUE(anim.initialized);
    EXPECT_TRUE(anim.oneShot);
    EXPECT_FLOAT_EQ(anim.animationTimerMax, 1.0f);

    anim.StartForwardAnimation();
    // Halfway through, each channel is its start plus half its delta: y is 2 + 0.5 * 2 = 3, the
    // turn 30 degrees, x scale 1.5 and red 0.5.
    game.Step(5);
    EXPECT_NEAR(object.transform()->localPosition().y, 3.0f, 1e-5);
    EXPECT_NEAR(Euler(object.transform()).z, 30.0f, 1e-3);
    EXPECT_NEAR(object.transform()->localScale().x, 1.5f, 1e-5);
    EXPECT_NEAR(sprite.color.r, 0.5f, 1e-5);
    // Nine frames reach 0.9 s, so onEnd has not fired; the tenth reaches the end, fires it and
    // stops the animation.
    game.Step(4);
    EXPECT_EQ(ends, 0);
    game.Step();
    EXPECT_EQ(ends, 1) << "once, exactly at the end";
    EXPECT_FALSE(anim.animating);
    EXPECT_NEAR(object.transform()->localPosition().y, 4.0f, 1e-5);
    game.Step(5);
    EXPECT_EQ(ends, 1);

    anim.StartBackwardAnimation();
    EXPECT_NEAR(object.transform()->localPosition().y, 2.0f, 1e-5) << "a start snaps to the start state";
    // The backward run reads the curve from its end, so after the snap to y = 2 the object jumps
    // up and comes down: at 0.3 s y is 2 + 0.7 * 2 = 3.4.
    game.Step(3);
    EXPECT_NEAR(object.transform()->localPosition().y, 3.4f, 1e-5);
    game.Step(20);
    EXPECT_NEAR(object.transform()->localPosition().y, 2.0f, 1e-5) << "holds the curve's start";
    EXPECT_TRUE(anim.animating) << "a backward run never finishes by itself";
    EXPECT_EQ(ends, 1);

    // Finishing goes to the forward end pose even out of a backward run, and it fires onEnd as a
    // normal end would.
    anim.FinishAnimation();
    EXPECT_NEAR(object.transform()->localPosition().y, 4.0f, 1e-5);
    EXPECT_EQ(ends, 2);
    anim.ResetAnimation();
    EXPECT_NEAR(object.transform()->localPosition().y, 2.0f, 1e-5);
    EXPECT_NEAR(object.transform()->localScale().x, 1.0f, 1e-5);
    EXPECT_NEAR(sprite.color.r, 0.0f, 1e-5);
}

TEST_F(AnimationFixture, WorldObjectAnimateLoopsWithoutEndAndKeepsItsFirstStartUnlessForced) {
    auto& object = game.Spawn("Bop");
    auto& anim = object.AddComponent<WorldObjectAnimate>();
    anim.curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f);
    anim.curve.SetPostWrapMode(engine::WrapMode::Loop);
    anim.animateScale = true;
    anim.scaleDelta = {1, 1, 1};
    int ends = 0;
    anim.onEnd.AddListener([&] { ++ends; });
    game.Start();
    EXPECT_FALSE(anim.oneShot);
    anim.StartForwardAnimation();
    // 3 s over a 0.5 s curve is six rounds, and none of them counts as an end.
    game.Step(30);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(anim.animating);
    GameStateManager::gameState = GameStateManager::GameState::Paused;
    // The scale is recorded rather than calculated, because the check needs only that it stays the
    // same, wherever in the round the pause falls.
    const float held = object.transform()->localScale().x;
    game.Step(2);
    EXPECT_FLOAT_EQ(object.transform()->localScale().x, held);

    // Initialize(false) leaves an already recorded start state alone, so the reset goes back to
    // scale 1. Initialize(true) records the current scale of 3 instead. Both work while the game
    // is paused, as no frame is needed.
    object.transform()->SetLocalScale({3, 3, 3});
    anim.Initialize(false);
    anim.ResetAnimation();
    EXPECT_FLOAT_EQ(object.transform()->localScale().x, 1.0f) << "the first start state stays";
    object.transform()->SetLocalScale({3, 3, 3});
    anim.Initialize(true);
    anim.ResetAnimation();
    EXPECT_FLOAT_EQ(object.transform()->localScale().x, 3.0f);
}
