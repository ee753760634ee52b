/*
 * Drives buttons through whole game frames with simulated mouse, finger and controller input.
 * Colliders carry the pointer cases: a trigger tagged Cursor is moved over a button's box, which
 * gives the button focus, and a press then fires its select event, which the fixtures count. The
 * controller case skips the colliders and gives focus by a direct call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiSceneFixture.h"
#include "engine/core/Transform.h"
#include "engine/input/ControllerActions.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/ui/GenericUIButton.h"

namespace {

// Stands in for the software cursor: its trigger follows the first finger, else the pointer.
class PointerFollower : public engine::Component {
public:
    void Update() override {
        const engine::Vector3 mouse = engine::Input::mousePosition();
        engine::Vector2 p(mouse.x, mouse.y);
        // The touch is read last and so wins over the mouse position while a finger is down; once
        // it lifts, the trigger goes back to the pointer.
        if (engine::Input::touchCount() > 0) p = engine::Input::GetTouch(0).position;
        transform()->SetPosition({p.x, p.y, 0.0f});
    }
};

struct ButtonLoopFixture : UiSceneFixture {
    MwButtons::GenericUIButton* button = nullptr;
    int selections = 0;
    void SetUp() override {
        UiSceneFixture::SetUp();
        auto& pointer = game.Spawn("Cursor");
        pointer.SetTag("Cursor");
        pointer.AddComponent<engine::BoxCollider2D>().isTrigger = true;
        pointer.AddComponent<PointerFollower>();

        auto& object = game.Spawn("Button");
        object.transform()->SetPosition({200.0f, 200.0f, 0.0f});
        // Centred on (200, 200), the button covers x from 150 to 250 and y from 180 to 220.
        object.AddComponent<engine::BoxCollider2D>().size = {100.0f, 40.0f};
        button = &object.AddComponent<MwButtons::GenericUIButton>();
        button->canBeSelected = true;
        button->isDirectionalSelectable = true;
        button->selectEvent.AddListener([this] { ++selections; });
        // Placed well outside the button before the scene begins, so no test starts with focus.
        game.input().MoveMouseTo({600.0f, 600.0f});
        Begin();
    }
};

}  // namespace

TEST_F(ButtonLoopFixture, TheMouseFocusesOnEnteringAndSelectsWithAClick) {
    game.input().MoveMouseTo({210.0f, 195.0f});
    game.Step(2);
    EXPECT_TRUE(button->focussed);
    EXPECT_TRUE(button->cursorInsideCollider);
    Click(3);
    game.Step();
    EXPECT_EQ(selections, 1);
    game.input().MoveMouseTo({600.0f, 600.0f});
    game.Step(2);
    EXPECT_FALSE(button->focussed);
    // The same click as before, now away from the button, so the count has to stay at 1.
    Click(3);
    game.Step();
    EXPECT_EQ(selections, 1) << "no focus, no selection";
}

TEST_F(ButtonLoopFixture, AFingerTapFocusesAndSelects) {
    // A touch screen reports the finger and the system's pointer stand-in together.
    const engine::Vector2 at{180.0f, 210.0f};
    game.input().TouchDown(1, at);
    game.input().MoveMouseTo(at);
    // Marks the mouse input as coming from the touch, so that one tap is not taken for two kinds
    // of input.
    game.input().held().mouseFromTouch = true;
    game.input().SetMouseButton(0, true);
    game.Step(4);
    EXPECT_TRUE(button->focussed);
    game.input().TouchUp(1);
    game.input().SetMouseButton(0, false);
    game.Step(2);
    EXPECT_EQ(selections, 1);
}

TEST_F(ButtonLoopFixture, TheControllerFocusesByNavigationAndSelectsWithItsButton) {
    game.input().ConnectController();
    game.Step();
    button->ControllerFocussed();
    EXPECT_TRUE(button->focussed);
    // The button is also recorded with the controller manager, not just marked as focused in
    // itself.
    EXPECT_EQ(controller->LastFocussedSelectable(), button);
    game.input().SetButton(engine::ActionButton::SelectButton, true);
    game.Step(5);
    game.input().SetButton(engine::ActionButton::SelectButton, false);
    game.Step(2);
    EXPECT_EQ(input->GetInputType(), ControlUtility::InputDto::InputType::Controller);
    EXPECT_EQ(selections, 1);
    button->ControllerUnfocussed();
    EXPECT_FALSE(button->focussed);
}

namespace {

// Two buttons side by side, both under the wide hit area a finger gets on a touch device.
struct WideFingerFixture : UiSceneFixture {
    // Written with parentheses on purpose: braces would make a list of the values 2 and 0 instead
    // of two zeros.
    std::vector<int> selections = std::vector<int>(2, 0);
    void SetUp() override {
        UiSceneFixture::SetUp();
        auto& finger = game.Spawn("Cursor");
        finger.SetTag("Cursor");
        auto& area = finger.AddComponent<engine::BoxCollider2D>();
        area.isTrigger = true;
        // Reaches 100 units to either side of the finger. A tap at x 190 covers 90 to 290 and so
        // touches both buttons, which span 150 to 250 and 260 to 360.
        area.size = {200.0f, 200.0f};
        // No PointerFollower is added here; the area is given to the fixture's own cursor instead.
        cursor->cursorObject = &finger;
        for (int i = 0; i < 2; ++i) {
            auto& object = game.Spawn("Button " + std::to_string(i));
            object.transform()->SetPosition({200.0f + 110.0f * static_cast<float>(i), 200.0f, 0.0f});
            object.AddComponent<engine::BoxCollider2D>().size = {100.0f, 40.0f};
            auto& button = object.AddComponent<MwButtons::GenericUIButton>();
            button.canBeSelected = true;
            // The index is captured by value, as the loop variable is gone by the time the button
            // is selected.
            button.selectEvent.AddListener([this, i] { ++selections[static_cast<std::size_t>(i)]; });
        }
        game.input().MoveMouseTo({600.0f, 600.0f});
        Begin();
    }
    void Tap(engine::Vector2 at) {
        game.input().TouchDown(1, at);
        game.input().MoveMouseTo(at);
        game.input().held().mouseFromTouch = true;
        game.input().SetMouseButton(0, true);
        game.Step(4);
        game.input().TouchUp(1);
        game.input().SetMouseButton(0, false);
        game.Step(2);
    }
};

}  // namespace

TEST_F(WideFingerFixture, ATapOverTwoButtonsSelectsTheOneUnderTheFinger) {
    Tap({190.0f, 205.0f});
    EXPECT_EQ(selections, (std::vector<int>{1, 0}));
    Tap({320.0f, 195.0f});
    EXPECT_EQ(selections, (std::vector<int>{1, 1})) << "whichever of the two steps first";
    // In the gap, as near one as the other: one of them takes the press, as before.
    Tap({252.5f, 200.0f});
    // Two selections came from the taps before, so a sum of 3 rules out both that the two buttons
    // fired and that neither did.
    EXPECT_EQ(selections[0] + selections[1], 3);
}
