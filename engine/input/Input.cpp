#include "engine/input/Input.h"

#include <stdexcept>
#include <string>

#include "engine/input/InputPlayer.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {

const InputFrame& Now() {
    static const InputFrame idle;
    const auto* system = InputSystem::Current();
    return system ? system->current() : idle;
}

const InputFrame& Before() {
    static const InputFrame idle;
    const auto* system = InputSystem::Current();
    return system ? system->previous() : idle;
}

bool ValidButton(int button) { return button >= 0 && button < kMouseButtonCount; }

bool ValidKey(KeyCode key) { return key > KeyCode::None && key < KeyCode::Count; }

Event<const ControllerStatus&> gConnected;
Event<const ControllerStatus&> gPreDisconnect;
Event<const ControllerStatus&> gDisconnected;

}  // namespace

Vector3 Input::mousePosition() {
    const auto& p = Now().mousePosition;
    return {p.x, p.y, 0.0f};
}

bool Input::mousePresent() { return Now().mousePresent; }

Vector2 Input::mouseScrollDelta() { return Now().scrollDelta; }

bool Input::GetMouseButton(int button) { return ValidButton(button) && Now().mouseButtons[button]; }

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && Now().mouseButtons[button] && !Before().mouseButtons[button];
}

bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && !Now().mouseButtons[button] && Before().mouseButtons[button];
}

bool Input::GetKey(KeyCode key) { return ValidKey(key) && Now().key(key); }

bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && Now().key(key) && !Before().key(key); }

bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && !Now().key(key) && Before().key(key); }

const std::string& Input::inputString() { return Now().text; }

bool Input::anyKey() { return Now().keys.any() || Now().mouseButtons.any(); }

bool Input::anyKeyDown() {
    const auto& now = Now();
    const auto& before = Before();
    return (now.keys & ~before.keys).any() || (now.mouseButtons & ~before.mouseButtons).any();
}

float Input::GetAxis(std::string_view axisName) {
    if (axisName == "Mouse X") return Now().mouseDelta.x * mouseSensitivity_;
    if (axisName == "Mouse Y") return Now().mouseDelta.y * mouseSensitivity_;
    throw std::invalid_argument("Input axis " + std::string(axisName) + " is not set up");
}

bool Input::pointerFromTouch() {
    const auto* system = InputSystem::Current();
    return system && system->pointerFromTouch();
}

int Input::touchCount() { return static_cast<int>(touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& all = touches();
    if (index < 0 || index >= static_cast<int>(all.size()))
        throw std::out_of_range("Touch index " + std::to_string(index) + " out of range (" +
                                std::to_string(all.size()) + " touches)");
    return all[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    static const std::vector<Touch> none;
    const auto* system = InputSystem::Current();
    return system ? system->touches() : none;
}

InputPlayer& Input::GetPlayer(int playerId) {
    static InputPlayer player0(0);
    if (playerId != 0) throw std::out_of_range("No input player " + std::to_string(playerId));
    return player0;
}

bool Input::isControllerConnected() { return Now().controller.connected; }

Event<const ControllerStatus&>& Input::controllerConnected() { return gConnected; }
Event<const ControllerStatus&>& Input::controllerPreDisconnect() { return gPreDisconnect; }
Event<const ControllerStatus&>& Input::controllerDisconnected() { return gDisconnected; }

void Input::Reset() {
    mouseSensitivity_ = 0.1f;
    mouseTouchEmulation_ = true;
    gConnected.RemoveAllListeners();
    gPreDisconnect.RemoveAllListeners();
    gDisconnected.RemoveAllListeners();
}

}  // namespace engine
