#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Loop.h"
#include "engine/input/InputFrame.h"
#include "engine/input/Touch.h"

namespace engine {

class InputBackend;

// Reads the devices once per frame, before any update, and keeps this frame's and the previous
// frame's state so that presses and releases can be told from holds. Derives the touch list,
// turning a held left mouse button into one touch when no real finger is down, and delivers
// controller connection notifications on the main thread. The most recently constructed live
// system is the one `Input` reads.
class InputSystem final : public LoopSystem {
public:
    explicit InputSystem(InputBackend& backend);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void BeginFrame() override { Poll(); }
    // Takes the next frame from the backend.
    void Poll();

    static InputSystem* Current();

    const InputFrame& current() const { return current_; }
    const InputFrame& previous() const { return previous_; }
    const std::vector<Touch>& touches() const { return touches_; }
    // See Input::pointerFromTouch.
    bool pointerFromTouch() const { return pointerFromTouch_; }

private:
    struct TrackedFinger {
        int64_t sourceId;
        int32_t fingerId;
        Vector2 position;
    };
    void UpdateTouches();
    void UpdatePointerSource();
    int32_t FreeFingerId() const;
    static void Raise(const Event<const ControllerStatus&>& event, const ControllerStatus& status);

    InputBackend& backend_;
    InputFrame current_;
    InputFrame previous_;
    std::vector<Touch> touches_;
    std::vector<TrackedFinger> tracked_;
    InputSystem* outer_ = nullptr;
    bool pointerFromTouch_ = false;
};

}  // namespace engine
