#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/ControllerActions.h"
#include "engine/input/ControllerStatus.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

inline constexpr int kMouseButtonCount = 3;  // 0 left, 1 right, 2 middle

// A finger the backend sees on the screen this frame.
struct FingerState {
    int64_t fingerId = 0;
    Vector2 position;  // pixels, origin at the bottom left
};

// Player 0's controller in named-action form.
struct ControllerFrame {
    bool connected = false;
    ControllerStatus status;
    std::array<float, kActionAxisCount> axes{};
    std::bitset<kActionButtonCount> buttons;

    float axis(ActionAxis a) const { return axes[static_cast<std::size_t>(a)]; }
    void SetAxis(ActionAxis a, float v) { axes[static_cast<std::size_t>(a)] = v; }
    bool button(ActionButton b) const { return buttons[static_cast<std::size_t>(b)]; }
    void SetButton(ActionButton b, bool down) { buttons[static_cast<std::size_t>(b)] = down; }
};

enum class ControllerEventKind : int32_t { Connected = 0, Disconnected = 1 };

struct ControllerEvent {
    ControllerEventKind kind = ControllerEventKind::Connected;
    ControllerStatus status;
};

// Everything a backend reports for one frame: held states, positions, and what moved since the
// previous frame. A press and release that both happen between two frames is reported as held
// for one frame, so no press is lost.
struct InputFrame {
    bool mousePresent = true;
    Vector2 mousePosition;  // pixels, origin at the bottom left
    Vector2 mouseDelta;     // pointer movement since the previous frame, pixels, up positive
    Vector2 scrollDelta;    // wheel movement since the previous frame, up positive
    std::bitset<kMouseButtonCount> mouseButtons;
    // The pointer is driven by a real touch screen (then it is not turned into a touch again).
    bool mouseFromTouch = false;
    std::bitset<kKeyCodeCount> keys;
    // Text typed since the previous frame (UTF-8), as the keyboard layout and input method made it.
    std::string text;
    std::vector<FingerState> fingers;
    ControllerFrame controller;
    // Connection changes since the previous frame, in the order they happened.
    std::vector<ControllerEvent> controllerEvents;

    bool key(KeyCode k) const { return keys[static_cast<std::size_t>(k)]; }
    void SetKey(KeyCode k, bool down) { keys[static_cast<std::size_t>(k)] = down; }
};

}  // namespace engine
