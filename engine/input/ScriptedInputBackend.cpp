#include "engine/input/ScriptedInputBackend.h"

#include <algorithm>

namespace engine {

void ScriptedInputBackend::Collect(InputFrame& frame) {
    if (!queue_.empty()) {
        held_ = std::move(queue_.front());
        queue_.pop_front();
    }
    frame = held_;
    held_.mouseDelta = Vector2::zero();
    held_.scrollDelta = Vector2::zero();
    held_.controllerEvents.clear();
    held_.text.clear();
}

void ScriptedInputBackend::MoveMouseTo(Vector2 position) {
    held_.mouseDelta += position - held_.mousePosition;
    held_.mousePosition = position;
}

void ScriptedInputBackend::SetMouseButton(int button, bool down) {
    if (button >= 0 && button < kMouseButtonCount) held_.mouseButtons[static_cast<std::size_t>(button)] = down;
}

void ScriptedInputBackend::Scroll(Vector2 delta) { held_.scrollDelta += delta; }

void ScriptedInputBackend::SetKey(KeyCode key, bool down) {
    if (key > KeyCode::None && key < KeyCode::Count) held_.SetKey(key, down);
}

void ScriptedInputBackend::Type(std::string_view text) { held_.text += text; }

void ScriptedInputBackend::TouchDown(int64_t fingerId, Vector2 position) {
    TouchUp(fingerId);
    held_.fingers.push_back({fingerId, position});
}

void ScriptedInputBackend::TouchMove(int64_t fingerId, Vector2 position) {
    for (auto& f : held_.fingers)
        if (f.fingerId == fingerId) f.position = position;
}

void ScriptedInputBackend::TouchUp(int64_t fingerId) {
    std::erase_if(held_.fingers, [fingerId](const FingerState& f) { return f.fingerId == fingerId; });
}

void ScriptedInputBackend::ConnectController(ControllerStatus status) {
    held_.controller = ControllerFrame{};
    held_.controller.connected = true;
    held_.controller.status = status;
    held_.controllerEvents.push_back({ControllerEventKind::Connected, std::move(status)});
}

void ScriptedInputBackend::DisconnectController() {
    if (!held_.controller.connected) return;
    held_.controllerEvents.push_back({ControllerEventKind::Disconnected, held_.controller.status});
    held_.controller = ControllerFrame{};
}

void ScriptedInputBackend::SetAxis(ActionAxis axis, float value) {
    if (axis >= ActionAxis::LeftStickHorizontal && axis < ActionAxis::Count)
        held_.controller.SetAxis(axis, std::clamp(value, -1.0f, 1.0f));
}

void ScriptedInputBackend::SetButton(ActionButton button, bool down) {
    if (button >= ActionButton::SelectButton && button < ActionButton::Count) held_.controller.SetButton(button, down);
}

void ScriptedInputBackend::Clear() {
    held_ = InputFrame{};
    queue_.clear();
}

}  // namespace engine
