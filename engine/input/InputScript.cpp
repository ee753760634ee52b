#include "engine/input/InputScript.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace engine {

namespace {

constexpr int kClickHoldFrames = 3;
constexpr int kTapHoldFrames = 4;
constexpr int kDefaultGlideFrames = 20;
constexpr int kDefaultWaitSeconds = 600;

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Words of a line: blanks separate them, double quotes keep blanks inside one (with \" and \\),
// and # outside quotes starts a comment.
std::vector<std::string> Words(std::string_view line, const std::string& where) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    word += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    ++i;
                    closed = true;
                    break;
                } else {
                    word += line[i++];
                }
            }
            if (!closed) throw InputScript::ParseError(where + ": a quote is not closed");
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

bool ReadInt(std::string_view text, int& out) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

bool ReadFloat(std::string_view text, float& out) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(out);
}

// "20" frames, "1.5s" seconds or "2m" minutes at the script's frame rate.
bool ReadFrames(std::string_view text, int& out) {
    if (!text.empty() && (text.back() == 's' || text.back() == 'm')) {
        float seconds = 0.0f;
        if (!ReadFloat(text.substr(0, text.size() - 1), seconds) || seconds < 0.0f || seconds > 1.0e5f) return false;
        if (text.back() == 'm') seconds *= 60.0f;
        out = static_cast<int>(std::lround(seconds * static_cast<float>(InputScript::kFramesPerSecond)));
        return true;
    }
    return ReadInt(text, out) && out >= 0;
}

bool IsTiming(const std::string& word) {
    return !word.empty() && (word[0] == '+' || std::isdigit(static_cast<unsigned char>(word[0])));
}

const std::vector<std::pair<std::string_view, KeyCode>>& NamedKeys() {
    static const std::vector<std::pair<std::string_view, KeyCode>> keys = {
        {"escape", KeyCode::Escape},
        {"esc", KeyCode::Escape},
        {"return", KeyCode::Return},
        {"enter", KeyCode::Return},
        {"space", KeyCode::Space},
        {"tab", KeyCode::Tab},
        {"backspace", KeyCode::Backspace},
        {"delete", KeyCode::Delete},
        {"up", KeyCode::UpArrow},
        {"uparrow", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow},
        {"downarrow", KeyCode::DownArrow},
        {"left", KeyCode::LeftArrow},
        {"leftarrow", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow},
        {"rightarrow", KeyCode::RightArrow},
        {"shift", KeyCode::LeftShift},
        {"leftshift", KeyCode::LeftShift},
        {"rightshift", KeyCode::RightShift},
        {"ctrl", KeyCode::LeftControl},
        {"control", KeyCode::LeftControl},
        {"leftcontrol", KeyCode::LeftControl},
        {"rightcontrol", KeyCode::RightControl},
        {"alt", KeyCode::LeftAlt},
        {"leftalt", KeyCode::LeftAlt},
        {"rightalt", KeyCode::RightAlt},
    };
    return keys;
}

}  // namespace

std::optional<KeyCode> InputScript::KeyFromName(std::string_view name) {
    const std::string key = Lower(name);
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key[0] - 'a'));
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key[0] - '0'));
    if (key.size() == 6 && key.starts_with("alpha") && key[5] >= '0' && key[5] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key[5] - '0'));
    int f = 0;
    if (key.size() >= 2 && key[0] == 'f' && ReadInt(std::string_view(key).substr(1), f) && f >= 1 && f <= 12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (f - 1));
    for (const auto& [keyName, code] : NamedKeys())
        if (keyName == key) return code;
    return std::nullopt;
}

bool InputScript::Compare(const std::string& actual, const std::string& comparison, const std::string& expected) {
    float a = 0.0f, e = 0.0f;
    if (ReadFloat(actual, a) && ReadFloat(expected, e)) {
        if (comparison == "==") return a == e;
        if (comparison == "!=") return a != e;
        if (comparison == "<") return a < e;
        if (comparison == "<=") return a <= e;
        if (comparison == ">") return a > e;
        if (comparison == ">=") return a >= e;
    } else {
        if (comparison == "==") return actual == expected;
        if (comparison == "!=") return actual != expected;
        throw ParseError("\"" + actual + "\" " + comparison + " \"" + expected + "\" compares texts by order");
    }
    throw ParseError("no comparison " + comparison);
}

InputScript::Step& InputScript::Add(const std::string& where, Op op) {
    Step step;
    step.where = where;
    step.op = op;
    if (!lineTimingUsed_) {
        step.relative = lineRelative_;
        step.frame = lineFrame_;
        lineTimingUsed_ = true;
    }
    steps_.push_back(std::move(step));
    return steps_.back();
}

void InputScript::Glide(const std::string& where, Op op, int index, Vector2 to, int frames) {
    const int n = std::max(frames, 1);
    for (int i = 1; i <= n; ++i) {
        const bool first = !lineTimingUsed_;
        Step& step = Add(where, op);
        if (!first) step.frame = 1;
        step.index = index;
        step.point = to;
        step.glide = static_cast<float>(i) / static_cast<float>(n);
        step.glideStart = i == 1;
    }
}

void InputScript::ParseLine(const std::vector<std::string>& all, const std::string& where) {
    std::size_t at = 0;
    lineRelative_ = true;
    lineFrame_ = 0;
    lineTimingUsed_ = false;
    if (IsTiming(all[0])) {
        const std::string& t = all[0];
        lineRelative_ = t[0] == '+';
        if (!ReadFrames(lineRelative_ ? std::string_view(t).substr(1) : std::string_view(t), lineFrame_))
            throw ParseError(where + ": \"" + t + "\" is not a frame (120, +30 or +1.5s)");
        at = 1;
        if (all.size() == 1) throw ParseError(where + ": a timing without a command");
    }
    const std::vector<std::string> w(all.begin() + static_cast<std::ptrdiff_t>(at), all.end());
    const std::string command = Lower(w[0]);
    const auto fail = [&](const std::string& why) { throw ParseError(where + ": " + why); };
    const auto count = [&](std::size_t min, std::size_t max, const char* usage) {
        if (w.size() < min || w.size() > max) fail(std::string("usage: ") + usage);
    };
    const auto coordinate = [&](const std::string& text) {
        float v = 0.0f;
        if (!ReadFloat(text, v) || v < 0.0f)
            fail("\"" + text + "\" is not a point's coordinate (pixels from the top left)");
        return v;
    };
    const auto point = [&](std::size_t i) { return Vector2{coordinate(w[i]), coordinate(w[i + 1])}; };
    const auto frames = [&](const std::string& text) {
        int n = 0;
        if (!ReadFrames(text, n)) fail("\"" + text + "\" is not a number of frames (20, 0.5s or 2m)");
        return n;
    };
    // An optional trailing "over N".
    const auto over = [&](std::size_t from) {
        if (w.size() == from) return kDefaultGlideFrames;
        if (w.size() != from + 2 || Lower(w[from]) != "over") fail("expected \"over FRAMES\" after the points");
        return std::max(frames(w[from + 1]), 1);
    };
    const auto mouseButton = [&](const std::string& name) {
        const std::string b = Lower(name);
        if (b == "left") return 0;
        if (b == "right") return 1;
        if (b == "middle") return 2;
        fail("\"" + name + "\" is not a mouse button (left, right, middle)");
        return 0;
    };
    const auto padButton = [&](const std::string& name) {
        const auto b = ControllerActions::ButtonFromName(name);
        if (!b) fail("\"" + name + "\" is not a controller button (SelectButton, BackButton, DPadUp, ...)");
        return static_cast<int>(*b);
    };
    const auto key = [&](const std::string& name) {
        const auto k = KeyFromName(name);
        if (!k) fail("\"" + name + "\" is not a key (A to Z, 0 to 9, F1 to F12, Escape, Return, Space, Up, ...)");
        return static_cast<int>(*k);
    };
    const auto move = [&](Vector2 to) {
        Add(where, Op::MoveMouse).point = to;
        pointer_ = to;
    };
    // A point read from a value when the step runs: "{name}".
    const auto valuePoint = [&](std::size_t i) -> std::string {
        if (i >= w.size() || w[i].size() < 3 || w[i].front() != '{' || w[i].back() != '}') return {};
        return w[i].substr(1, w[i].size() - 2);
    };
    const auto button = [&](int b, bool down, int after) {
        const bool first = !lineTimingUsed_;
        Step& s = Add(where, Op::MouseButton);
        if (!first) s.frame = after;
        s.index = b;
        s.down = down;
    };
    const auto finger = [&](int id) -> Vector2& {
        for (auto& [fid, position] : fingers_)
            if (fid == id) return position;
        fingers_.emplace_back(id, Vector2{});
        return fingers_.back().second;
    };
    const auto touch = [&](Op op, int id, Vector2 p, int after) {
        const bool first = !lineTimingUsed_;
        Step& s = Add(where, op);
        if (!first) s.frame = after;
        s.index = id;
        s.point = p;
        finger(id) = p;
    };
    const auto pad = [&](Op op, int index, bool down, int after) -> Step& {
        const bool first = !lineTimingUsed_;
        Step& s = Add(where, op);
        if (!first) s.frame = after;
        s.index = index;
        s.down = down;
        return s;
    };
    const auto check = [&](Op op, std::size_t at = 1) -> Step& {
        Step& s = Add(where, op);
        s.text = w[at];
        s.comparison = w[at + 1];
        s.expected = w[at + 2];
        static constexpr std::array<std::string_view, 6> kComparisons = {"==", "!=", "<", "<=", ">", ">="};
        if (std::find(kComparisons.begin(), kComparisons.end(), s.comparison) == kComparisons.end())
            fail("\"" + s.comparison + "\" is not a comparison (==, !=, <, <=, >, >=)");
        return s;
    };

    // With "pointer touch" the pointer's commands are played with a finger: a click is a tap, a
    // drag a swipe, a press and a release put the finger down and lift it, and a move moves it
    // while it is down (and otherwise only says where it goes down next).
    const bool pointerCommand =
        command == "move" || command == "press" || command == "release" || command == "click" || command == "drag";
    if (touchPointer_ && pointerCommand) {
        const auto noOtherButton = [&](std::size_t i) {
            if (i < w.size() && Lower(w[i]) != "left") fail("a finger has only the one button");
        };
        const auto down = [&](Vector2 p, const std::string& from, int after) {
            const bool first = !lineTimingUsed_;
            Step& s = Add(where, Op::TouchDown);
            if (!first) s.frame = after;
            s.point = p;
            s.pointFrom = from;
            fingerDown_ = true;
            pointer_ = p;
        };
        const auto up = [&](int after) {
            const bool first = !lineTimingUsed_;
            Step& s = Add(where, Op::TouchUp);
            if (!first) s.frame = after;
            fingerDown_ = false;
        };
        if (command == "move") {
            const std::string from = valuePoint(1);
            if (!from.empty()) {
                count(2, 2, "move {VALUE}");
                if (fingerDown_)
                    Add(where, Op::TouchMove).pointFrom = from;
                else
                    Add(where, Op::Pause);
                nextPointFrom_ = fingerDown_ ? std::string() : from;
            } else {
                if (w.size() != 3) count(5, 5, "move X Y [over FRAMES]");
                const Vector2 to = point(1);
                if (fingerDown_)
                    Glide(where, Op::TouchMove, 0, to, w.size() == 3 ? 1 : over(3));
                else
                    Add(where, Op::Pause);
                pointer_ = to;
                nextPointFrom_.clear();
            }
        } else if (command == "press" || command == "release") {
            count(1, 2, "press|release [left]");
            noOtherButton(1);
            if (command == "press")
                down(pointer_, std::exchange(nextPointFrom_, std::string()), 0);
            else
                up(0);
        } else if (command == "click") {
            const std::string from = valuePoint(1);
            if (!from.empty()) {
                count(2, 3, "click {VALUE}");
                noOtherButton(2);
                down(pointer_, from, 0);
            } else {
                count(3, 4, "click X Y");
                noOtherButton(3);
                down(point(1), {}, 0);
            }
            up(kTapHoldFrames);
        } else {
            count(5, 7, "drag X1 Y1 X2 Y2 [over FRAMES]");
            const Vector2 from = point(1), to = point(3);
            const int n = over(5);
            down(from, {}, 0);
            const std::size_t firstGlide = steps_.size();
            Glide(where, Op::TouchMove, 0, to, n);
            steps_[firstGlide].frame = 2;
            pointer_ = to;
            up(2);
        }
        return;
    }

    if (command == "pointer") {
        count(2, 2, "pointer mouse|touch");
        const std::string kind = Lower(w[1]);
        if (kind != "mouse" && kind != "touch") fail("usage: pointer mouse|touch");
        touchPointer_ = kind == "touch";
        return;
    }

    if (command == "seed") {
        count(2, 2, "seed NUMBER");
        if (at != 0) fail("a seed has no timing: it holds from the start");
        int seed = 0;
        if (!ReadInt(w[1], seed)) fail("\"" + w[1] + "\" is not a seed");
        seed_ = seed;
    } else if (command == "move" && !valuePoint(1).empty()) {
        count(2, 2, "move {VALUE}");
        Add(where, Op::MoveMouse).pointFrom = valuePoint(1);
    } else if (command == "click" && !valuePoint(1).empty()) {
        count(2, 3, "click {VALUE} [left|right|middle]");
        const int b = w.size() == 3 ? mouseButton(w[2]) : 0;
        Add(where, Op::MoveMouse).pointFrom = valuePoint(1);
        button(b, true, 1);
        button(b, false, kClickHoldFrames);
    } else if (command == "tap" && !valuePoint(1).empty()) {
        count(2, 2, "tap {VALUE}");
        Step& down = Add(where, Op::TouchDown);
        down.pointFrom = valuePoint(1);
        Add(where, Op::TouchUp).frame = kTapHoldFrames;
    } else if (command == "move") {
        if (w.size() != 3) count(5, 5, "move X Y [over FRAMES]");
        const Vector2 to = point(1);
        if (w.size() == 3) {
            move(to);
        } else {
            Glide(where, Op::MoveMouse, 0, to, over(3));
            pointer_ = to;
        }
    } else if (command == "press" || command == "release") {
        count(1, 2, "press|release [left|right|middle]");
        button(w.size() == 2 ? mouseButton(w[1]) : 0, command == "press", 0);
    } else if (command == "click") {
        count(3, 4, "click X Y [left|right|middle]");
        const int b = w.size() == 4 ? mouseButton(w[3]) : 0;
        move(point(1));
        button(b, true, 1);
        button(b, false, kClickHoldFrames);
    } else if (command == "drag") {
        count(5, 8, "drag X1 Y1 X2 Y2 [left|right|middle] [over FRAMES]");
        std::size_t next = 5;
        int b = 0;
        if ((w.size() == 6 || w.size() == 8) && Lower(w[5]) != "over") b = mouseButton(w[next++]);
        const int n = over(next);
        const Vector2 from = point(1), to = point(3);
        move(from);
        button(b, true, 2);
        const std::size_t firstGlide = steps_.size();
        Glide(where, Op::MoveMouse, 0, to, n);
        steps_[firstGlide].frame = 1;
        pointer_ = to;
        button(b, false, 2);
    } else if (command == "wheel") {
        count(2, 2, "wheel AMOUNT (up positive)");
        float v = 0.0f;
        if (!ReadFloat(w[1], v)) fail("\"" + w[1] + "\" is not a wheel amount");
        Add(where, Op::Wheel).value = v;
    } else if (command == "key" || command == "keydown" || command == "keyup") {
        count(2, 2, "key|keydown|keyup NAME");
        const int k = key(w[1]);
        if (command != "keyup") {
            Step& s = Add(where, Op::Key);
            s.index = k;
            s.down = true;
        }
        if (command != "keydown") {
            const bool first = !lineTimingUsed_;
            Step& s = Add(where, Op::Key);
            if (!first) s.frame = kClickHoldFrames;
            s.index = k;
            s.down = false;
        }
    } else if (command == "type") {
        if (w.size() < 2) fail("usage: type TEXT");
        std::string text = w[1];
        for (std::size_t i = 2; i < w.size(); ++i) text += " " + w[i];
        Add(where, Op::Type).text = std::move(text);
    } else if (command == "type-file") {
        if (w.size() != 2) fail("usage: type-file PATH");
        Add(where, Op::TypeFile).text = w[1];
    } else if (command == "touch") {
        if (w.size() < 3) fail("usage: touch down|move|up ID [X Y] [over FRAMES]");
        const std::string what = Lower(w[1]);
        int id = 0;
        if (!ReadInt(w[2], id) || id < 0) fail("\"" + w[2] + "\" is not a finger number");
        if (what == "down") {
            count(5, 5, "touch down ID X Y");
            touch(Op::TouchDown, id, point(3), 0);
        } else if (what == "move") {
            if (w.size() == 5) {
                touch(Op::TouchMove, id, point(3), 0);
            } else {
                const Vector2 to = point(3);
                Glide(where, Op::TouchMove, id, to, over(5));
                finger(id) = to;
            }
        } else if (what == "up") {
            count(3, 3, "touch up ID");
            Add(where, Op::TouchUp).index = id;
        } else {
            fail("usage: touch down|move|up ID [X Y] [over FRAMES]");
        }
    } else if (command == "tap") {
        count(3, 3, "tap X Y");
        touch(Op::TouchDown, 0, point(1), 0);
        Step& up = Add(where, Op::TouchUp);
        up.frame = kTapHoldFrames;
    } else if (command == "swipe") {
        count(5, 7, "swipe X1 Y1 X2 Y2 [over FRAMES]");
        const Vector2 to = point(3);
        touch(Op::TouchDown, 0, point(1), 0);
        const std::size_t firstGlide = steps_.size();
        Glide(where, Op::TouchMove, 0, to, over(5));
        steps_[firstGlide].frame = 2;
        finger(0) = to;
        Add(where, Op::TouchUp).frame = 2;
    } else if (command == "pad") {
        if (w.size() < 2) fail("usage: pad connect|disconnect|press|release|tap|axis|stick ...");
        const std::string what = Lower(w[1]);
        if (what == "connect") {
            count(2, 3, "pad connect [xbox|playstation|switch|other]");
            ControllerFamily family = ControllerFamily::Xbox;
            if (w.size() == 3) {
                const std::string f = Lower(w[2]);
                if (f == "playstation")
                    family = ControllerFamily::PlayStation;
                else if (f == "switch")
                    family = ControllerFamily::Switch;
                else if (f == "other")
                    family = ControllerFamily::Unknown;
                else if (f != "xbox")
                    fail("\"" + w[2] + "\" is not a controller family (xbox, playstation, switch, other)");
            }
            Add(where, Op::PadConnect).family = family;
        } else if (what == "disconnect") {
            count(2, 2, "pad disconnect");
            Add(where, Op::PadDisconnect);
        } else if (what == "press" || what == "release" || what == "tap") {
            count(3, 3, "pad press|release|tap BUTTON");
            const int b = padButton(w[2]);
            if (what != "release") pad(Op::PadButton, b, true, 0);
            if (what != "press") pad(Op::PadButton, b, false, kClickHoldFrames);
        } else if (what == "axis") {
            count(4, 4, "pad axis NAME VALUE (-1 to 1)");
            const auto axis = ControllerActions::AxisFromName(w[2]);
            if (!axis)
                fail("\"" + w[2] +
                     "\" is not a controller axis (LeftStickHorizontal, LeftStickVertical, VerticalScroll)");
            float v = 0.0f;
            if (!ReadFloat(w[3], v) || v < -1.0f || v > 1.0f) fail("\"" + w[3] + "\" is not an axis value (-1 to 1)");
            pad(Op::PadAxis, static_cast<int>(*axis), false, 0).value = v;
        } else if (what == "stick") {
            count(4, 4, "pad stick HORIZONTAL VERTICAL (-1 to 1, up positive)");
            float h = 0.0f, v = 0.0f;
            if (!ReadFloat(w[2], h) || !ReadFloat(w[3], v) || std::fabs(h) > 1.0f || std::fabs(v) > 1.0f)
                fail("a stick's values run from -1 to 1");
            pad(Op::PadAxis, static_cast<int>(ActionAxis::LeftStickHorizontal), false, 0).value = h;
            pad(Op::PadAxis, static_cast<int>(ActionAxis::LeftStickVertical), false, 0).value = v;
        } else if (what == "steer") {
            if (w.size() != 3 && w.size() != 4 && w.size() != 6)
                fail("usage: pad steer X Y [within FRAMES], or pad steer {VALUE}");
            Step& s = Add(where, Op::PadSteer);
            std::size_t next = 3;
            if (!valuePoint(2).empty()) {
                s.pointFrom = valuePoint(2);
            } else {
                if (w.size() < 4) fail("usage: pad steer X Y [within FRAMES]");
                s.point = point(2);
                next = 4;
            }
            s.within = 10 * kFramesPerSecond;
            if (w.size() > next) {
                if (w.size() != next + 2 || Lower(w[next]) != "within")
                    fail("expected \"within FRAMES\" after the point");
                s.within = frames(w[next + 1]);
            }
        } else {
            fail("usage: pad connect|disconnect|press|release|tap|axis|stick|steer ...");
        }
    } else if (command == "screenshot") {
        count(2, 2, "screenshot FILE.png");
        Add(where, Op::Screenshot).text = w[1];
    } else if (command == "wait") {
        if (w.size() == 2) {
            Add(where, Op::Pause);
            Add(where, Op::Pause).frame = frames(w[1]);
        } else {
            if (w.size() != 4 && w.size() != 6)
                fail("usage: wait FRAMES, or wait PROBE COMPARISON VALUE [within FRAMES]");
            Step& s = check(Op::Wait);
            s.within = kDefaultWaitSeconds * kFramesPerSecond;
            if (w.size() == 6) {
                if (Lower(w[4]) != "within") fail("expected \"within FRAMES\" after the value");
                s.within = frames(w[5]);
            }
        }
    } else if (command == "expect") {
        count(4, 4, "expect PROBE COMPARISON VALUE");
        check(Op::Expect);
    } else if (command == "if") {
        count(4, 4, "if VALUE COMPARISON EXPECTED");
        check(Op::If);
        openBlocks_.push_back(steps_.size() - 1);
    } else if (command == "repeat") {
        if ((w.size() != 5 && w.size() != 7) || Lower(w[1]) != "until")
            fail("usage: repeat until VALUE COMPARISON EXPECTED [within FRAMES]");
        Step& s = check(Op::Repeat, 2);
        s.within = kDefaultWaitSeconds * kFramesPerSecond;
        if (w.size() == 7) {
            if (Lower(w[5]) != "within") fail("expected \"within FRAMES\" after the value");
            s.within = frames(w[6]);
        }
        openBlocks_.push_back(steps_.size() - 1);
    } else if (command == "end") {
        count(1, 1, "end");
        if (openBlocks_.empty()) fail("an \"end\" without an \"if\" or \"repeat\"");
        const std::size_t opened = openBlocks_.back();
        openBlocks_.pop_back();
        Step& end = Add(where, Op::End);
        end.down = steps_[opened].op == Op::Repeat;  // an End that loops back
        if (end.down) end.jump = opened;
        steps_[opened].jump = steps_.size();
    } else if (command == "quit") {
        count(1, 1, "quit");
        Add(where, Op::Quit);
    } else {
        fail("\"" + w[0] + "\" is not a command");
    }
}

void InputScript::Append(std::string_view text, std::string_view source) {
    const std::size_t blocksBefore = openBlocks_.size();
    std::size_t lineNumber = 0, start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lineNumber;
        const std::string where = std::string(source) + ":" + std::to_string(lineNumber);
        const auto words = Words(line, where);
        if (!words.empty() && Lower(words[0]) == "include") {
            // Another journey's steps in place of the line, found beside this one.
            if (words.size() != 2) throw ParseError(where + ": usage: include FILE");
            if (includeDepth_ >= 8) throw ParseError(where + ": journeys include each other too deeply");
            std::filesystem::path path(words[1]);
            if (path.is_relative()) path = std::filesystem::path(std::string(source)).parent_path() / path;
            ++includeDepth_;
            try {
                AppendFile(path.string());
            } catch (...) {
                --includeDepth_;
                throw;
            }
            --includeDepth_;
        } else if (!words.empty()) {
            ParseLine(words, where);
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    if (openBlocks_.size() > blocksBefore) {
        const std::string where = steps_[openBlocks_.back()].where;
        openBlocks_.resize(blocksBefore);
        throw ParseError(where + ": the block is not closed by an \"end\"");
    }
}

void InputScript::AppendFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ParseError(path + ": the journey cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ParseError(path + ": the journey cannot be read");
    Append(text.str(), path);
}

std::vector<std::pair<Vector2, std::string>> InputScript::Points() const {
    std::vector<std::pair<Vector2, std::string>> points;
    for (const Step& s : steps_)
        if ((s.op == Op::MoveMouse || s.op == Op::TouchDown || s.op == Op::TouchMove || s.op == Op::PadSteer) &&
            s.pointFrom.empty())
            points.emplace_back(s.point, s.where);
    return points;
}

}  // namespace engine
