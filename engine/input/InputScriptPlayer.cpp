#include "engine/input/InputScriptPlayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

namespace engine {

namespace {

// The journey's fingers cannot clash with a touch screen's.
constexpr int64_t kFingerBase = int64_t{1} << 48;

}  // namespace

InputScriptPlayer::InputScriptPlayer(InputBackend& inner, InputScript script)
    : inner_(inner), script_(std::move(script)) {}

void InputScriptPlayer::AddProbe(const std::string& name, Probe probe) { probes_[name] = std::move(probe); }

void InputScriptPlayer::SetWindowSize(int width, int height) {
    width_ = width;
    height_ = height;
}

std::string InputScriptPlayer::Check() const {
    for (const auto& [point, where] : script_.Points()) {
        if (point.x < static_cast<float>(width_) && point.y < static_cast<float>(height_)) continue;
        return where + ": the point " + std::to_string(static_cast<int>(point.x)) + "," +
               std::to_string(static_cast<int>(point.y)) + " lies outside the " + std::to_string(width_) + "x" +
               std::to_string(height_) + " window";
    }
    for (const auto& step : script_.steps()) {
        using Op = InputScript::Op;
        if (step.op == Op::PadSteer && !probes_.contains("cursor"))
            return step.where + ": steering needs the value \"cursor\", where the pointer stands";
        const bool checks = step.op == Op::Wait || step.op == Op::Expect || step.op == Op::If || step.op == Op::Repeat;
        for (const std::string* name :
             {checks ? &step.text : nullptr, step.pointFrom.empty() ? nullptr : &step.pointFrom}) {
            if (!name || *name == "frame" || probes_.contains(*name)) continue;
            std::string known = "frame";
            for (const auto& [probeName, probe] : probes_) known += ", " + probeName;
            return step.where + ": there is no value named \"" + *name + "\" (there are " + known + ")";
        }
    }
    return {};
}

bool InputScriptPlayer::IsInputStep(const InputScript::Step& step) const {
    using Op = InputScript::Op;
    return step.op != Op::Screenshot && step.op != Op::Wait && step.op != Op::Expect && step.op != Op::Quit &&
           step.op != Op::If && step.op != Op::Repeat && step.op != Op::End;
}

void InputScriptPlayer::Collect(InputFrame& frame) {
    inner_.Collect(frame);
    ++frame_;
    if (frame.mouseDelta != Vector2::zero() || frame.mouseButtons != lastRealButtons_) realPointerMoved_ = true;
    lastRealButtons_ = frame.mouseButtons;
    pointerDelta_ = Vector2::zero();

    const auto& steps = script_.steps();
    while (!done_ && next_ < steps.size() && IsInputStep(steps[next_]) && Due(steps[next_]) <= frame_) {
        if (steps[next_].op == InputScript::Op::PadSteer && !Steer(steps[next_])) break;
        if (trace_) trace_(steps[next_].where + " at frame " + std::to_string(frame_));
        Apply(steps[next_]);
        last_ = frame_;
        ++next_;
    }

    if (pointerSet_ && !realPointerMoved_) {
        frame.mousePosition = pointer_;
        frame.mouseDelta = pointerDelta_;
        frame.mouseFromTouch = pointerFromTouch_;
    }
    frame.mouseButtons |= buttons_;
    frame.scrollDelta += scroll_;
    scroll_ = Vector2::zero();
    frame.keys |= keys_;
    if (!typing_.empty()) {
        text_ += typing_.front();
        typing_.pop_front();
    }
    frame.text += text_;
    text_.clear();
    for (const auto& f : fingers_) frame.fingers.push_back({kFingerBase + f.fingerId, f.position});
    if (padConnected_) frame.controller = pad_;
    frame.controllerEvents.insert(frame.controllerEvents.end(), padEvents_.begin(), padEvents_.end());
    padEvents_.clear();
}

void InputScriptPlayer::Apply(const InputScript::Step& given) {
    using Op = InputScript::Op;
    InputScript::Step step = given;
    if (!step.pointFrom.empty()) {
        const std::string value = Read(step.pointFrom);
        float x = -1.0f, y = -1.0f;
        const bool read = std::sscanf(value.c_str(), "%f,%f", &x, &y) == 2;
        if (!read || x < 0.0f || y < 0.0f || x >= static_cast<float>(width_) || y >= static_cast<float>(height_)) {
            Fail(step.where + ": " + step.pointFrom + " gives no point inside the window (it is " + value + ")");
            return;
        }
        step.point = {x, y};
    }
    // A glide's way starts where its pointer or finger is when it begins.
    const auto glided = [&](Vector2 end) {
        if (step.glide <= 0.0f) return end;
        if (step.glideStart) {
            glideFrom_ = pointerSet_ ? pointer_ : end;
            if (step.op == Op::TouchMove)
                for (const auto& f : fingers_)
                    if (f.fingerId == step.index) glideFrom_ = f.position;
        }
        return glideFrom_ + (end - glideFrom_) * step.glide;
    };
    const auto movePointer = [&](Vector2 to, bool fromTouch) {
        if (pointerSet_) pointerDelta_ += to - pointer_;
        pointer_ = to;
        pointerSet_ = true;
        pointerFromTouch_ = fromTouch;
        realPointerMoved_ = false;
    };
    switch (step.op) {
        case Op::Pause:
            break;
        case Op::MoveMouse:
            movePointer(glided(ToEngine(step.point)), false);
            break;
        case Op::MouseButton:
            buttons_[static_cast<std::size_t>(step.index)] = step.down;
            pointerFromTouch_ = false;
            realPointerMoved_ = false;
            break;
        case Op::Wheel:
            scroll_.y += step.value;
            pointerFromTouch_ = false;
            break;
        case Op::Key:
            keys_[static_cast<std::size_t>(step.index)] = step.down;
            break;
        case Op::Type:
            if (typing_.empty()) text_ += step.text;
            else typing_.push_back(step.text);
            break;
        case Op::TypeFile: {
            // "$NAME/rest" reads the folder from the environment: the test that runs the
            // journey knows where the file will be.
            std::string path = step.text;
            if (path.starts_with('$')) {
                const std::size_t slash = path.find('/');
                const std::string name = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
                const char* value = std::getenv(name.c_str());
                if (!value || !*value) return Fail(step.where + ": the environment has no " + name + " for " + step.text);
                path = value + (slash == std::string::npos ? std::string() : path.substr(slash));
            }
            std::ifstream in(path);
            std::string line;
            if (!in || !std::getline(in, line) || line.empty())
                return Fail(step.where + ": there is no text to type in " + path);
            for (std::size_t i = 0; i < line.size();) {
                std::size_t n = 1;
                while (i + n < line.size() && (static_cast<unsigned char>(line[i + n]) & 0xC0) == 0x80) ++n;
                typing_.push_back(line.substr(i, n));
                i += n;
            }
            break;
        }
        case Op::TouchDown: {
            const Vector2 at = ToEngine(step.point);
            std::erase_if(fingers_, [&](const FingerState& f) { return f.fingerId == step.index; });
            fingers_.push_back({step.index, at});
            if (pointerFinger_ < 0) {
                pointerFinger_ = step.index;
                movePointer(at, true);
                buttons_[0] = true;
            }
            break;
        }
        case Op::TouchMove: {
            const Vector2 at = glided(ToEngine(step.point));
            for (auto& f : fingers_)
                if (f.fingerId == step.index) f.position = at;
            if (pointerFinger_ == step.index) movePointer(at, true);
            break;
        }
        case Op::TouchUp:
            std::erase_if(fingers_, [&](const FingerState& f) { return f.fingerId == step.index; });
            if (pointerFinger_ == step.index) {
                pointerFinger_ = -1;
                buttons_[0] = false;
            }
            break;
        case Op::PadConnect:
            if (padConnected_) padEvents_.push_back({ControllerEventKind::Disconnected, pad_.status});
            pad_ = ControllerFrame{};
            pad_.connected = true;
            pad_.status = {9000, "Journey controller", step.family};
            padConnected_ = true;
            padEvents_.push_back({ControllerEventKind::Connected, pad_.status});
            break;
        case Op::PadDisconnect:
            if (!padConnected_) break;
            padEvents_.push_back({ControllerEventKind::Disconnected, pad_.status});
            pad_ = ControllerFrame{};
            padConnected_ = false;
            break;
        case Op::PadButton:
            pad_.SetButton(static_cast<ActionButton>(step.index), step.down);
            break;
        case Op::PadAxis:
            pad_.SetAxis(static_cast<ActionAxis>(step.index), step.value);
            break;
        case Op::PadSteer:
            break;  // done frame by frame in Steer
        case Op::Screenshot:
        case Op::Wait:
        case Op::Expect:
        case Op::Quit:
        case Op::If:
        case Op::Repeat:
        case Op::End:
            break;
    }
}

void InputScriptPlayer::EndFrame() {
    using Op = InputScript::Op;
    const auto& steps = script_.steps();
    while (!done_ && next_ < steps.size() && !IsInputStep(steps[next_]) && Due(steps[next_]) <= frame_) {
        const InputScript::Step& step = steps[next_];
        if (trace_) trace_(step.where + " at the end of frame " + std::to_string(frame_));
        if (step.op == Op::If || step.op == Op::Repeat) {
            const std::optional<bool> holds = Holds(step);
            if (!holds) return;
            last_ = frame_;
            if (step.op == Op::If) {
                next_ = *holds ? next_ + 1 : step.jump;
                continue;
            }
            const auto [started, first] = repeatingSince_.try_emplace(next_, frame_);
            if (*holds) {
                repeatingSince_.erase(started);
                next_ = step.jump;
            } else if (frame_ - started->second >= step.within) {
                Fail(step.where + ": repeated " + std::to_string(step.within) + " frames until " + step.text + " " +
                     step.comparison + " " + step.expected + "; it is " + Read(step.text));
                return;
            } else {
                ++next_;
            }
            continue;
        }
        if (step.op == Op::End) {
            last_ = frame_;
            if (!step.down) {
                ++next_;
                continue;
            }
            // Back to the top of the repeat, from the next frame on: every round takes a frame at least.
            next_ = step.jump;
            return;
        }
        if (!RunCheck(step)) return;
        last_ = frame_;
        ++next_;
    }
    if (next_ == steps.size()) done_ = true;
}

std::optional<bool> InputScriptPlayer::Holds(const InputScript::Step& step) {
    try {
        return InputScript::Compare(Read(step.text), step.comparison, step.expected);
    } catch (const InputScript::ParseError& e) {
        Fail(step.where + ": " + e.what());
        return std::nullopt;
    }
}

bool InputScriptPlayer::Steer(const InputScript::Step& step) {
    const auto fail = [&](const std::string& why) {
        Fail(step.where + ": " + why);
        return false;
    };
    if (!padConnected_) return fail("no controller is connected to steer with");
    if (steeringSince_ < 0) steeringSince_ = frame_;
    const auto readPoint = [&](const std::string& probe, Vector2& out) {
        const std::string value = Read(probe);
        return std::sscanf(value.c_str(), "%f,%f", &out.x, &out.y) == 2;
    };
    Vector2 target = step.point, at;
    if (!step.pointFrom.empty() && !readPoint(step.pointFrom, target))
        return fail(step.pointFrom + " gives no point (it is " + Read(step.pointFrom) + ")");
    if (!readPoint("cursor", at)) return fail("the cursor is nowhere to steer (it is " + Read("cursor") + ")");
    // Window pixels run downwards, the stick's vertical axis upwards.
    const Vector2 d{target.x - at.x, at.y - target.y};
    const float length = d.Magnitude();
    // On the point, or beside it and coming no nearer (a cursor drawn to the nearest button stops
    // short of the point).
    constexpr float kOn = 8.0f, kBeside = 24.0f;
    if (length > kBeside || length < steeringNearest_ - 0.5f) {
        steeringNearest_ = length;
        steeringStalled_ = 0;
    } else {
        ++steeringStalled_;
    }
    if (length <= kOn || steeringStalled_ >= 10) {
        steeringNearest_ = std::numeric_limits<float>::max();
        steeringStalled_ = 0;
        pad_.SetAxis(ActionAxis::LeftStickHorizontal, 0.0f);
        pad_.SetAxis(ActionAxis::LeftStickVertical, 0.0f);
        steeringSince_ = -1;
        return true;
    }
    if (frame_ - steeringSince_ >= step.within)
        return fail("steered " + std::to_string(step.within) + " frames without reaching " +
                    std::to_string(static_cast<int>(target.x)) + "," + std::to_string(static_cast<int>(target.y)) +
                    " (the cursor is at " + Read("cursor") + ")");
    // Harder the further away, gently near the point so the cursor does not overshoot it.
    const float push = std::clamp(length / 150.0f, 0.3f, 1.0f) / length;
    pad_.SetAxis(ActionAxis::LeftStickHorizontal, d.x * push);
    pad_.SetAxis(ActionAxis::LeftStickVertical, d.y * push);
    return false;
}

std::string InputScriptPlayer::Read(const std::string& probe) const {
    if (probe == "frame") return std::to_string(frame_);
    const auto it = probes_.find(probe);
    return it == probes_.end() ? std::string() : it->second();
}

void InputScriptPlayer::Fail(const std::string& why) {
    failure_ = why;
    done_ = true;
}

bool InputScriptPlayer::RunCheck(const InputScript::Step& step) {
    using Op = InputScript::Op;
    switch (step.op) {
        case Op::Screenshot: {
            std::filesystem::path path(step.text);
            if (path.is_relative() && !screenshotFolder_.empty())
                path = std::filesystem::path(screenshotFolder_) / path;
            std::string error = "nothing draws the screen";
            if (!screenshot_ || !screenshot_(path.string(), &error)) {
                Fail(step.where + ": the screenshot " + path.string() + " was not written: " + error);
                return false;
            }
            return true;
        }
        case Op::Wait:
        case Op::Expect: {
            const std::string value = Read(step.text);
            const std::optional<bool> compared = Holds(step);
            if (!compared) return false;
            const bool holds = *compared;
            const std::string wanted = step.text + " " + step.comparison + " " + step.expected;
            if (holds) {
                waitingSince_ = -1;
                return true;
            }
            if (step.op == Op::Expect) {
                Fail(step.where + ": expected " + wanted + "; it is " + value);
                return false;
            }
            if (waitingSince_ < 0) waitingSince_ = frame_;
            if (frame_ - waitingSince_ >= step.within) {
                Fail(step.where + ": waited " + std::to_string(step.within) + " frames for " + wanted + "; it is " +
                     value);
            }
            return false;
        }
        case Op::Quit:
            done_ = true;
            return false;
        default:
            return true;
    }
}

}  // namespace engine
