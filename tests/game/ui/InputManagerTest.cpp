/*
 * Checks how button input turns into hold states, one-shot presses, repeats, drags and device
 * changes. The first test drives ControlUtility::UpdateButtonState directly; the others set raw
 * input on a headless game, step it, and then question the InputManager. The order of set, step
 * and query matters, because the game reads the input while it steps. ControlUtility's state is
 * not tied to one game object, so it is reset around every fixture test.
 */
#include <gtest/gtest.h>

#include "engine/input/ControllerActions.h"
#include "engine/testing/HeadlessGame.h"
#include "game/ui/ControlUtility.h"
#include "game/ui/InputManager.h"

using State = ControlUtility::InputDto::InputButtonState;
using engine::ActionAxis;
using engine::ActionButton;

// The refresh that first sees the button down only starts the press, so n downs in a row make (n -
// 1) * 0.05 s of hold: two give 0.05 s, still short, and four give 0.15 s, already medium.
TEST(ControlUtility, HoldStateMachine) {
    struct Case {
        std::vector<bool> downs;  // one entry per refresh, 0.05 s each
        State end;
    };
    const Case cases[] = {
        {{true, false}, State::ShortHoldRelease},                      // a tap
        {{true, true, false}, State::ShortHoldRelease},                // 0.05 s
        {{true, true, true, true, false}, State::MediumHoldRelease},   // 0.15 s
        {{true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, false},
         State::LongHoldRelease},
        {{true, false, false}, State::Unpressed},                      // a release lasts one refresh
        {{true, false, true}, State::InitialPress},                    // pressed again at once
    };
    for (const auto& c : cases) {
        // A fresh state per case, since UpdateButtonState carries the hold on from one call to the
        // next through s.
        ControlUtility::InputDto::InputState s;
        for (bool d : c.downs) ControlUtility::UpdateButtonState(0.05f, s, d);
        EXPECT_EQ(s.buttonState, c.end) << c.downs.size();
    }
}

namespace {
struct InputFixture : ::testing::Test {
    // Frames last 0.01 s, so a frame count times ten is a time in milliseconds.
    engine::test::HeadlessGame game{0.01f};
    InputManager* im = nullptr;
    void SetUp() override {
        ControlUtility::ResetForTests();
        im = &game.Spawn("Input").AddComponent<InputManager>();
        game.Step();
    }
    void TearDown() override { ControlUtility::ResetForTests(); }
    // Holds select for n frames, then lets go and runs the frame in which the release is seen.
    void Click(int frames) {
        game.input().SetMouseButton(0, true);
        game.Step(frames);
        game.input().SetMouseButton(0, false);
        game.Step(2);
    }
};
}  // namespace

TEST_F(InputFixture, AShortClickLatchesOnePressForTheFirstReaderOnly) {
    Click(1);
    EXPECT_TRUE(im->IsSelecting());
    EXPECT_FALSE(im->IsSelecting()) << "consumed by the first reader";
}

// The limit lies between 0.30 s and 0.55 s of holding. Longer holds still end in a release, but
// that release is not reported as a select.
TEST_F(InputFixture, HoldLengthDecidesWhetherSelectIsAPress) {
    const std::pair<int, bool> cases[] = {{30, true}, {55, false}, {70, false}};
    for (const auto& [frames, press] : cases) {
        Click(frames);
        EXPECT_EQ(im->IsSelecting(), press) << frames * 10 << " ms";
        // Ten frames are 0.1 s, past the 0.05 s an unread press lives, so nothing is carried into
        // the next case.
        game.Step(10);
    }
}

TEST_F(InputFixture, AnUnreadPressExpiresButSurvivesASlowFrame) {
    Click(1);
    game.Step(6);  // over 0.05 s of advances
    EXPECT_FALSE(im->IsSelecting());

    engine::test::HeadlessGame slow{0.1f};
    // The second game shares ControlUtility's state with the fixture's game, so it is cleared
    // again before m starts.
    ControlUtility::ResetForTests();
    auto& m = slow.Spawn("Input").AddComponent<InputManager>();
    slow.Step();
    slow.input().SetMouseButton(0, true);
    slow.Step();
    slow.input().SetMouseButton(0, false);
    slow.Step(2);
    // Counted in full, one 0.1 s frame would pass the 0.05 s limit by itself and the click would
    // be lost before anyone could read it.
    slow.Step();  // a slow frame advances the timer by only 0.025 s
    EXPECT_TRUE(m.IsSelecting());
}

// The Get queries can be asked repeatedly in one frame with the same answer, unlike IsSelecting,
// which uses up the press. Only one frame runs after the release, not Click's two, because a
// release state lasts a single refresh.
TEST_F(InputFixture, SameFrameQueriesNeverConsume) {
    game.input().SetMouseButton(0, true);
    game.Step();
    game.input().SetMouseButton(0, false);
    game.Step();
    EXPECT_TRUE(im->GetSelecting());
    EXPECT_TRUE(im->GetSelecting());
    game.input().SetKey(engine::KeyCode::Q, true);
    game.Step(30);
    EXPECT_TRUE(im->GetLeftTrigger()) << "a held trigger reads as held at 0.3 s";
    EXPECT_FALSE(im->GetPressingBack()) << "the mouse has no back button";
}

TEST_F(InputFixture, DeviceSwitchesByStickButtonsAndPointerDistance) {
    game.input().ConnectController();
    game.input().SetAxis(ActionAxis::LeftStickHorizontal, 0.1f);
    game.Step();
    EXPECT_EQ(im->GetInputType(), ControlUtility::InputDto::InputType::Mouse);
    // The stick has to go beyond 0.1 to count as use; exactly 0.1 left the mouse in charge.
    game.input().SetAxis(ActionAxis::LeftStickHorizontal, 0.11f);
    game.Step();
    EXPECT_EQ(im->GetInputType(), ControlUtility::InputDto::InputType::Controller);
    // The stick is centred first, so that only the pointer gives input in the next frames.
    game.input().SetAxis(ActionAxis::LeftStickHorizontal, 0.0f);
    game.input().MoveMouseTo({10, 0});
    game.Step();
    EXPECT_EQ(im->GetInputType(), ControlUtility::InputDto::InputType::Controller) << "10 pixels keep the controller";
    game.input().MoveMouseTo({21, 0});
    game.Step();
    EXPECT_EQ(im->GetInputType(), ControlUtility::InputDto::InputType::Mouse);
}

TEST_F(InputFixture, DpadRightAlsoPressesTheRightUpDiagonalAndDiagonalsWaitToBeRead) {
    game.input().ConnectController();
    game.input().SetButton(ActionButton::DPadRight, true);
    game.Step();
    game.input().SetButton(ActionButton::DPadRight, false);
    game.Step(2);
    // Another 0.2 s, far more than an ordinary press survives unread. One d-pad press was stored
    // under both directions, and only the diagonal one is still there.
    game.Step(20);
    EXPECT_FALSE(im->GetDirectionalSelecting(InputManager::Direction::Right)) << "expired";
    EXPECT_TRUE(im->GetDirectionalSelecting(InputManager::Direction::RightUp)) << "diagonal presses stay until read";
}

TEST_F(InputFixture, AutoRepeatFiresAtOnceThenByTheCurve) {
    // A flat curve makes the repeat interval 0.1 s wherever it is read.
    im->directionalAutoSpeed = engine::AnimationCurve::Constant(0.0f, 10.0f, 0.1f);
    game.input().SetKey(engine::KeyCode::DownArrow, true);
    game.Step();
    int fires = 0;
    // The query comes before the step, so the 35 rounds cover about 0 to 0.34 s: one fire at once,
    // then one near 0.1, 0.2 and 0.3 s.
    for (int i = 0; i < 35; ++i) {
        fires += im->GetDirectionalButtonAutoScroll(InputManager::Direction::Down);
        game.Step();
    }
    EXPECT_EQ(fires, 4) << "at once, then every 0.1 s";
    game.input().SetKey(engine::KeyCode::DownArrow, false);
    game.Step(3);
    EXPECT_EQ(im->currentNumberOfDirectionalSelections[InputManager::Direction::Down], 0);
}

TEST_F(InputFixture, DragStartsOnceWhenThePointerMovesWhileHeld) {
    game.input().SetMouseButton(0, true);
    game.Step(3);
    for (int i = 0; i < 10; ++i) {
        // Moves 20 pixels a frame, up to x = 180, with the button held throughout. The drag start
        // is kept until it is read, so asking after the loop still finds it.
        game.input().MoveMouseTo({static_cast<float>(i * 20), 0});
        game.Step();
    }
    EXPECT_TRUE(im->GetDragStart());
    EXPECT_FALSE(im->GetDragStart()) << "once per drag";
    game.input().SetMouseButton(0, false);
    game.Step(3);
    EXPECT_FALSE(im->GetDragStart());
    EXPECT_FALSE(im->currentlyDragging);
    EXPECT_FALSE(im->OnMobile()) << "a mouse is not a touch screen";
}

TEST_F(InputFixture, OnMobileFollowsTheLastPointerInputAndAnnouncesEachChange) {
    std::vector<bool> changes;
    im->touchModeChanged.AddListener([&](bool touch) { changes.push_back(touch); });
    game.Step();
    EXPECT_FALSE(im->OnMobile());
    game.input().TouchDown(4, {30, 30});
    game.Step();
    EXPECT_TRUE(im->OnMobile());
    game.input().TouchUp(4);
    game.Step(3);
    EXPECT_TRUE(im->OnMobile()) << "lifting the finger does not make a mouse of it";
    game.input().held().mouseFromTouch = true;  // a touch screen's copy of the finger as the pointer
    game.input().MoveMouseTo({40, 30});
    game.Step();
    EXPECT_TRUE(im->OnMobile());
    game.input().held().mouseFromTouch = false;
    game.input().SetMouseButton(0, true);
    game.Step();
    EXPECT_FALSE(im->OnMobile()) << "a real mouse click";
    // Exactly two entries: the listener hears changes, not the state of each frame, and neither
    // the starting mouse mode nor the copied pointer move adds one.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}
