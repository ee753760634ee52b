#include "engine/input/InputSystem.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputBackend.h"

namespace engine {

namespace {

InputSystem* gCurrent = nullptr;

// The mouse's stand-in finger cannot clash with a real finger's id from the backend.
constexpr int64_t kMouseFinger = std::numeric_limits<int64_t>::min();

}  // namespace

InputSystem::InputSystem(InputBackend& backend) : backend_(backend), outer_(gCurrent) { gCurrent = this; }

InputSystem::~InputSystem() {
    if (gCurrent == this) gCurrent = outer_;
}

InputSystem* InputSystem::Current() { return gCurrent; }

void InputSystem::Poll() {
    InputFrame next;
    backend_.Collect(next);
    // Listeners of an imminent disconnect still read the controller as it was.
    for (const auto& e : next.controllerEvents)
        if (e.kind == ControllerEventKind::Disconnected) Raise(Input::controllerPreDisconnect(), e.status);
    previous_ = std::move(current_);
    current_ = std::move(next);
    UpdateTouches();
    UpdatePointerSource();
    for (const auto& e : current_.controllerEvents)
        Raise(e.kind == ControllerEventKind::Connected ? Input::controllerConnected() : Input::controllerDisconnected(),
              e.status);
}

void InputSystem::Raise(const Event<const ControllerStatus&>& event, const ControllerStatus& status) {
    try {
        event.Invoke(status);
    } catch (const std::exception& e) {
        Log::Error(std::string("Controller notification listener failed: ") + e.what());
    }
}

void InputSystem::UpdatePointerSource() {
    if (!current_.fingers.empty() || (current_.mouseFromTouch && current_.mousePresent)) {
        pointerFromTouch_ = true;
        return;
    }
    const bool mouseActed = current_.mouseDelta != Vector2::zero() || current_.scrollDelta != Vector2::zero() ||
                            current_.mouseButtons.any() || current_.mousePosition != previous_.mousePosition;
    if (mouseActed && current_.mousePresent) pointerFromTouch_ = false;
}

int32_t InputSystem::FreeFingerId() const {
    for (int32_t id = 0;; ++id) {
        // Ids of fingers that lifted this frame stay taken until the next frame.
        const bool used =
            std::any_of(tracked_.begin(), tracked_.end(), [id](const TrackedFinger& f) { return f.fingerId == id; }) ||
            std::any_of(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; });
        if (!used) return id;
    }
}

void InputSystem::UpdateTouches() {
    struct Source {
        int64_t id;
        Vector2 position;
        Vector2 delta;
        bool hasDelta;
    };
    std::vector<Source> sources;
    for (const auto& f : current_.fingers) sources.push_back({f.fingerId, f.position, {}, false});
    if (sources.empty() && Input::mouseTouchEmulation() && current_.mousePresent && current_.mouseButtons[0] &&
        !current_.mouseFromTouch)
        sources.push_back({kMouseFinger, current_.mousePosition, current_.mouseDelta, true});

    touches_.clear();
    std::vector<TrackedFinger> kept;
    for (const auto& t : tracked_) {
        auto it = std::find_if(sources.begin(), sources.end(), [&](const Source& s) { return s.id == t.sourceId; });
        if (it == sources.end()) {
            touches_.push_back({t.fingerId, t.position, Vector2::zero(), TouchPhase::Ended});
            continue;
        }
        const Vector2 delta = it->hasDelta ? it->delta : it->position - t.position;
        const bool moved = delta != Vector2::zero();
        touches_.push_back({t.fingerId, it->position, delta, moved ? TouchPhase::Moved : TouchPhase::Stationary});
        kept.push_back({t.sourceId, t.fingerId, it->position});
    }
    tracked_ = std::move(kept);
    for (const auto& s : sources) {
        const bool known =
            std::any_of(tracked_.begin(), tracked_.end(), [&](const TrackedFinger& t) { return t.sourceId == s.id; });
        if (known) continue;
        const int32_t id = FreeFingerId();
        tracked_.push_back({s.id, id, s.position});
        touches_.push_back({id, s.position, Vector2::zero(), TouchPhase::Began});
    }
}

}  // namespace engine
