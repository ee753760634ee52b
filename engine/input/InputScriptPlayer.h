#pragma once
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Loop.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputFrame.h"
#include "engine/input/InputScript.h"

namespace engine {

// Plays a journey (`InputScript`) into a running program: the input system reads it through this
// backend, laid over the real devices, and the loop calls it at the end of each frame for the
// journey's checks and screenshots.
//
// The steps run in order. An input step takes effect in the frame its timing names, or in the
// frame after the step before it, whichever is later; a screenshot, check or wait runs at the end
// of its frame, after the frame was drawn, so the input step after it acts in the next frame. A
// relative timing counts from the frame in which the step before took effect.
//
// The journey's pointer stands in for the mouse's until the real mouse moves or clicks; its
// buttons, keys and typed text are added to the real ones; its fingers are touches of their own
// and, as a touch screen's first finger does, also move the pointer and hold the left button
// (marked as coming from touch); its controller, once connected, is player 0's in place of a real
// one.
class InputScriptPlayer final : public InputBackend, public LoopSystem {
public:
    // A value the journey can wait for or check, read at the end of a frame.
    using Probe = std::function<std::string()>;
    // Writes the picture of the frame just drawn; false with a reason when it cannot.
    using Screenshot = std::function<bool(const std::string& path, std::string* error)>;

    InputScriptPlayer(InputBackend& inner, InputScript script);

    void AddProbe(const std::string& name, Probe probe);
    void SetScreenshot(Screenshot screenshot) { screenshot_ = std::move(screenshot); }
    // Screenshot paths that are not absolute are written in this folder (empty: the working folder).
    void SetScreenshotFolder(std::string folder) { screenshotFolder_ = std::move(folder); }
    // Told of each step as it takes effect ("journey.txt:12 at frame 340"), for writing journeys.
    void SetTrace(std::function<void(const std::string&)> trace) { trace_ = std::move(trace); }
    // Points are turned from the window's top left to the engine's bottom left with its height.
    void SetWindowSize(int width, int height);
    // Before the first frame: every point inside the window and every probe known. Empty when
    // all is well, else what is wrong ("journey.txt:12: the point 1400,20 lies outside ...").
    std::string Check() const;

    void Collect(InputFrame& frame) override;
    void EndFrame() override;

    // Every step ran, a `quit` was reached, or a check failed.
    bool done() const { return done_; }
    // Why the journey failed ("journey.txt:40: waited 600 frames for day >= 3; it is 2"), or empty.
    const std::string& failure() const { return failure_; }
    // Frames that have begun so far.
    int frame() const { return frame_; }

private:
    bool IsInputStep(const InputScript::Step& step) const;
    int Due(const InputScript::Step& step) const { return step.relative ? last_ + step.frame : step.frame; }
    void Apply(const InputScript::Step& step);
    // Runs the check steps due at the end of this frame; false when the journey stops here.
    bool RunCheck(const InputScript::Step& step);
    // Whether the step's value compares as it asks; nullopt (and the journey failed) when it cannot be compared.
    std::optional<bool> Holds(const InputScript::Step& step);
    // One frame of a steer: the stick set towards the point; true once the cursor stands on it.
    bool Steer(const InputScript::Step& step);
    std::string Read(const std::string& probe) const;
    Vector2 ToEngine(Vector2 topLeft) const { return {topLeft.x, static_cast<float>(height_) - topLeft.y}; }
    void Fail(const std::string& why);

    InputBackend& inner_;
    InputScript script_;
    std::map<std::string, Probe, std::less<>> probes_;
    Screenshot screenshot_;
    std::function<void(const std::string&)> trace_;
    std::string screenshotFolder_;
    int width_ = 0, height_ = 0;

    std::size_t next_ = 0;
    int frame_ = -1;  // the frame begun last
    int last_ = 0;    // the frame in which the step before took effect
    int waitingSince_ = -1;
    int steeringSince_ = -1;
    // While steering: the nearest the cursor came beside the point, and the frames since.
    float steeringNearest_ = 3.4e38f;
    int steeringStalled_ = 0;
    std::map<std::size_t, int> repeatingSince_;  // a running Repeat's step, and the frame it began
    bool done_ = false;
    std::string failure_;

    // What the journey holds.
    bool pointerSet_ = false;
    bool pointerFromTouch_ = false;
    bool realPointerMoved_ = false;
    std::bitset<kMouseButtonCount> lastRealButtons_;
    Vector2 pointer_;
    Vector2 glideFrom_;  // where the glide under way started
    Vector2 pointerDelta_;
    std::bitset<kMouseButtonCount> buttons_;
    Vector2 scroll_;
    std::bitset<kKeyCodeCount> keys_;
    std::string text_;
    std::deque<std::string> typing_;  // a file's characters still to type, one a frame
    std::vector<FingerState> fingers_;
    int64_t pointerFinger_ = -1;  // the finger that moves the pointer
    bool padConnected_ = false;
    ControllerFrame pad_;
    std::vector<ControllerEvent> padEvents_;
};

}  // namespace engine
