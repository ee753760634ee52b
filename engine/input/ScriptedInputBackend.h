#pragma once
#include <deque>
#include <string_view>

#include "engine/input/InputBackend.h"
#include "engine/input/InputFrame.h"

namespace engine {

// Input written by a test. Queued frames are delivered one per frame, in order; when the queue
// is empty the held state is delivered again, so what a test holds stays held. Each delivered
// frame becomes the new held state, without its movement, typed text and connection events, which belong
// to one frame only.
class ScriptedInputBackend final : public InputBackend {
public:
    void Collect(InputFrame& frame) override;

    void Queue(const InputFrame& frame) { queue_.push_back(frame); }
    std::size_t queued() const { return queue_.size(); }
    // The state delivered on every frame while nothing is queued.
    InputFrame& held() { return held_; }

    // Changes to the held state, seen from the next frame on.
    void MoveMouseTo(Vector2 position);  // also sets this frame's pointer movement
    void SetMouseButton(int button, bool down);
    void Scroll(Vector2 delta);
    void SetKey(KeyCode key, bool down);
    // Text typed in the next frame (one frame only, like the movements).
    void Type(std::string_view text);
    void TouchDown(int64_t fingerId, Vector2 position);
    void TouchMove(int64_t fingerId, Vector2 position);
    void TouchUp(int64_t fingerId);
    void ConnectController(ControllerStatus status = {0, "Scripted controller", ControllerFamily::Xbox});
    void DisconnectController();
    void SetAxis(ActionAxis axis, float value);
    void SetButton(ActionButton button, bool down);
    // Back to nothing held and nothing queued.
    void Clear();

private:
    InputFrame held_;
    std::deque<InputFrame> queue_;
};

}  // namespace engine
