#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/ControllerStatus.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class InputPlayer;

// The devices as this frame sees them, read from the current input system (all idle when
// there is none). "Down" and "Up" are true in the one frame in which the state changed.
// Positions are pixels with the origin at the bottom left of the window.
class Input {
public:
    static Vector3 mousePosition();
    static bool mousePresent();
    static Vector2 mouseScrollDelta();
    // Buttons 0 left, 1 right, 2 middle; any other number reads as never pressed.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Text typed since the previous frame (UTF-8).
    static const std::string& inputString();
    // A key or mouse button held / pressed this frame.
    static bool anyKey();
    static bool anyKeyDown();

    // "Mouse X" and "Mouse Y": the pointer's movement this frame in pixels times the mouse
    // sensitivity, up and right positive. Any other name is a set-up error and throws
    // std::invalid_argument.
    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName) { return GetAxis(axisName); }
    static float mouseSensitivity() { return mouseSensitivity_; }
    static void SetMouseSensitivity(float value) { mouseSensitivity_ = value; }

    // Touches of this frame, oldest finger first; index out of range throws std::out_of_range.
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // Touch input is always read (a touch screen may be plugged in at any time).
    static bool touchSupported() { return true; }
    // Whether the player points with a touch screen now: a finger is down, or the last pointer
    // input (movement, button, finger) came from a touch screen. False until the first touch,
    // and again once the mouse moves or clicks.
    static bool pointerFromTouch();
    // A held left mouse button counts as one touch at the pointer while no finger touches.
    static bool mouseTouchEmulation() { return mouseTouchEmulation_; }
    static void SetMouseTouchEmulation(bool on) { mouseTouchEmulation_ = on; }

    // Named controller actions of one player. Only player 0 exists; other ids throw
    // std::out_of_range.
    static InputPlayer& GetPlayer(int playerId);
    static bool isControllerConnected();
    // Raised on the main thread at the start of the frame in which the change is seen. The
    // about-to-disconnect notice comes while the controller still reads as connected, the
    // disconnected notice after it was dropped.
    static Event<const ControllerStatus&>& controllerConnected();
    static Event<const ControllerStatus&>& controllerPreDisconnect();
    static Event<const ControllerStatus&>& controllerDisconnected();

    // Default settings and no listeners (tests).
    static void Reset();

private:
    static inline float mouseSensitivity_ = 0.1f;
    static inline bool mouseTouchEmulation_ = true;
};

}  // namespace engine
