#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlSubsystem.h"
#include "engine/testing/HeadlessGame.h"

using engine::ActionButton;
using engine::Input;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

namespace {

// A real SDL input path over the off-screen video driver: events are pushed into SDL's queue
// as the desktop would deliver them, and the loop is stepped.
class SdlInputBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The hidden window never has the focus; SDL drops controller input of unfocused apps.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        video_ = std::make_unique<engine::SdlSubsystem>(SDL_INIT_VIDEO);
        window_ = SDL_CreateWindow("input", 0, 0, 640, 480, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        events_ = std::make_unique<engine::SdlEvents>();
        backend_ = std::make_unique<engine::SdlInputBackend>(*events_);
        system_ = std::make_unique<engine::InputSystem>(*backend_);
        game_.loop().AddSystem(events_.get());
        game_.loop().AddSystem(system_.get());
        game_.Step();  // consume start-up events
    }
    void TearDown() override {
        game_.loop().RemoveSystem(system_.get());
        game_.loop().RemoveSystem(events_.get());
        system_.reset();
        backend_.reset();
        events_.reset();
        if (window_) SDL_DestroyWindow(window_);
        video_.reset();
    }

    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void MouseButton(bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(window_);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // ownWindow false: an event of no window, as an off-screen run's are.
    void Motion(int x, int y, int dx, int dy, bool ownWindow = true) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = ownWindow ? SDL_GetWindowID(window_) : 0;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        Push(e);
    }
    void Key(bool down, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(window_);
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        Push(e);
    }

    engine::test::HeadlessGame game_;
    std::unique_ptr<engine::SdlSubsystem> video_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::SdlEvents> events_;
    std::unique_ptr<engine::SdlInputBackend> backend_;
    std::unique_ptr<engine::InputSystem> system_;
};

}  // namespace

TEST_F(SdlInputBackendTest, PointerIsInPixelsFromTheBottomLeftAndMovementIsUpPositive) {
    Motion(100, 80, 4, -6);
    Motion(110, 70, 10, -10);
    game_.Step();
    EXPECT_EQ(Input::mousePosition(), (Vector3{110, 480 - 70, 0}));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.4f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 1.6f);
    game_.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

// An off-screen run draws into memory with no window: its pointer is on the drawing surface.
TEST_F(SdlInputBackendTest, WithoutAWindowThePointerIsOnTheDrawingSurface) {
    Motion(100, 80, 0, 0, false);
    game_.Step();
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, static_cast<float>(engine::Screen::height() - 80), 0}));
}

TEST_F(SdlInputBackendTest, AClickWithinOneFrameIsStillAPressAndATouch) {
    MouseButton(true, 20, 30);
    MouseButton(false, 20, 30);
    game_.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{20, 450}));
    game_.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
}

TEST_F(SdlInputBackendTest, KeysIgnoreAutoRepeatAndAreLetGoWhenTheWindowLosesFocus) {
    Key(true, SDLK_y);
    game_.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Y));
    Key(true, SDLK_y, true);
    game_.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Y)) << "a repeat is not a new press";
    EXPECT_TRUE(Input::GetKey(KeyCode::Y));

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.windowID = SDL_GetWindowID(window_);
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    game_.Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Y));
}

TEST_F(SdlInputBackendTest, FingersBecomeTouchesAndTheMouseCopyOfAFingerIsNoSecondTouch) {
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.touchId = 1;
    down.tfinger.fingerId = 5;
    down.tfinger.x = 0.5f;
    down.tfinger.y = 0.25f;
    down.tfinger.windowID = SDL_GetWindowID(window_);
    Push(down);
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.which = SDL_TOUCH_MOUSEID;
    mouse.button.windowID = SDL_GetWindowID(window_);
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = 320;
    mouse.button.y = 120;
    Push(mouse);
    game_.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{320, 360}));
    EXPECT_TRUE(Input::GetMouseButton(0)) << "a finger also works the pointer";

    EXPECT_TRUE(Input::pointerFromTouch());

    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    Push(up);
    game_.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    game_.Step();
    EXPECT_TRUE(Input::pointerFromTouch()) << "the last pointer input was a touch";
    Motion(330, 120, 10, 0);
    game_.Step();
    EXPECT_FALSE(Input::pointerFromTouch()) << "the mouse moved";
}

TEST_F(SdlInputBackendTest, TypedTextArrivesInTheNextFrameOnly) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = SDL_GetWindowID(window_);
    SDL_strlcpy(text.text.text, "k\xc3\xa9", sizeof(text.text.text));
    Push(text);
    SDL_strlcpy(text.text.text, "y", sizeof(text.text.text));
    Push(text);
    game_.Step();
    EXPECT_EQ(Input::inputString(), "k\xc3\xa9y");
    game_.Step();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(SdlInputBackendTest, PluggedInControllerIsReadThroughItsMapping) {
    ASSERT_TRUE(backend_->controllersAvailable());
    std::vector<std::string> notices;
    Input::controllerConnected().AddListener([&](const engine::ControllerStatus&) { notices.push_back("connected"); });
    Input::controllerPreDisconnect().AddListener([&](const engine::ControllerStatus&) { notices.push_back("leaving"); });
    Input::controllerDisconnected().AddListener([&](const engine::ControllerStatus&) { notices.push_back("gone"); });

    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    game_.Step();
    ASSERT_TRUE(Input::isControllerConnected());
    EXPECT_EQ(notices, (std::vector<std::string>{"connected"}));

    auto& player = Input::GetPlayer(0);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32767);    // stick pushed up
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 1000);      // inside the dead zone
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    game_.Step();
    EXPECT_TRUE(player.GetButtonDown("SelectButton"));
    EXPECT_FLOAT_EQ(player.GetAxis("LeftStickVertical"), 1.0f);
    EXPECT_FLOAT_EQ(player.GetAxis("LeftStickHorizontal"), 0.0f);
    EXPECT_TRUE(player.GetButton("RightTrigger"));
    EXPECT_FALSE(player.GetButton("BackButton"));

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    game_.Step();
    EXPECT_TRUE(player.GetButtonUp("SelectButton"));

    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
    game_.Step();
    EXPECT_FALSE(Input::isControllerConnected());
    EXPECT_EQ(notices, (std::vector<std::string>{"connected", "leaving", "gone"}));
}

TEST_F(SdlInputBackendTest, SystemPointerVisibilityIsAppliedAtTheNextFrame) {
    engine::Cursor::SetVisible(false);
    game_.Step();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    engine::Cursor::SetVisible(true);
    game_.Step();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}
