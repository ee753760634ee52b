#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ControllerActions.h"
#include "engine/input/ControllerStatus.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

// A journey: what a player does, written as text, one step a line, played into the program frame
// by frame (docs/journeys.md is the reference). A line is an optional timing and a command:
//
//   120 click 853 318        at frame 120 (frames count from 0, at 60 a second)
//   +30 key Escape           30 frames after the step before took effect
//   +1.5s pad tap SelectButton
//   wait state == RoomState within 20s
//   include serve-the-day.txt   (the steps of another journey, found beside this one)
//   pointer touch               (from here on click, drag, press, release and move are a finger's)
//   pad steer 105 220 within 5s (the stick steers the value "cursor" onto the point)
//   repeat until turn == Evening within 10m   (a block, closed by "end"; "if VALUE OP EXPECTED"
//     ...                                      runs its block once when the value compares so)
//   end
//
// Points are window pixels from the top left, as a screenshot counts them; `move`, `click` and
// `tap` also take a value in braces that answers "x,y" as the step runs (`click {mailcard}`).
// Compound commands
// (click, drag, tap, glides) are spelt out here into single steps one frame or more apart, so the
// player of the script only knows presses, releases and movements.
class InputScript {
public:
    static constexpr int kFramesPerSecond = 60;

    struct ParseError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    enum class Op : int32_t {
        Pause,  // nothing: only its timing counts
        MoveMouse,
        MouseButton,
        Wheel,
        Key,
        Type,
        TypeFile,  // the first line of a file, read as the step runs, one character a frame
        TouchDown,
        TouchMove,
        TouchUp,
        PadConnect,
        PadDisconnect,
        PadButton,
        PadAxis,
        PadSteer,  // the left stick pushed towards a point until the value "cursor" stands on it
        Screenshot,
        Wait,
        Expect,
        Quit,
        If,      // the block up to its End runs only when the condition holds
        Repeat,  // the block up to its End runs again and again until the condition holds
        End,
    };

    struct Step {
        std::string where;  // "source:line", for messages
        bool relative = true;
        int frame = 0;  // the absolute frame, or frames after the step before
        Op op = Op::Pause;
        Vector2 point;  // MoveMouse, TouchDown, TouchMove (from the top left)
        int index = 0;  // mouse button, finger, KeyCode, ActionButton or ActionAxis
        bool down = false;
        float value = 0.0f;  // Wheel, PadAxis
        ControllerFamily family = ControllerFamily::Xbox;
        std::string text;       // Type, TypeFile and Screenshot path, Wait/Expect probe
        std::string pointFrom;  // MoveMouse, TouchDown: the value that answers the point, read as the step runs
        std::string comparison, expected;  // Wait/Expect/If/Repeat
        int within = 0;                    // Wait/Repeat: frames before it fails
        std::size_t jump = 0;              // If, Repeat: the step after the block; End of a Repeat: the Repeat
        // A glide's step (MoveMouse, TouchMove): the share of the way it has come, point being
        // where it ends. The way starts where the pointer or the finger is when the glide's first
        // step runs, which a point read from a value leaves unknown until then.
        float glide = 0.0f;
        bool glideStart = false;
    };

    // Appends the steps of a journey's text; a line it cannot read, or a block it leaves open,
    // throws ParseError naming "source:line".
    void Append(std::string_view text, std::string_view source);
    // Appends a journey file's steps; an unreadable file throws ParseError.
    void AppendFile(const std::string& path);

    const std::vector<Step>& steps() const { return steps_; }
    // The random seed a `seed` line asks for.
    std::optional<int32_t> seed() const { return seed_; }
    // Every point the steps press or move to, with where it was written.
    std::vector<std::pair<Vector2, std::string>> Points() const;

    static std::optional<KeyCode> KeyFromName(std::string_view name);

    // Whether `actual` stands in `comparison` ("==", "!=", "<", "<=", ">", ">=") to `expected`:
    // numbers when both read as numbers, else text (== and != only). Throws ParseError for an
    // ordering of texts.
    static bool Compare(const std::string& actual, const std::string& comparison, const std::string& expected);

private:
    void ParseLine(const std::vector<std::string>& words, const std::string& where);
    Step& Add(const std::string& where, Op op);
    void Glide(const std::string& where, Op op, int index, Vector2 to, int frames);

    std::vector<Step> steps_;
    std::optional<int32_t> seed_;
    // Where the mouse and each finger were last put, for glides that start from there.
    Vector2 pointer_;
    std::vector<std::pair<int, Vector2>> fingers_;
    // "pointer touch": the pointer's commands are a finger's.
    bool touchPointer_ = false;
    bool fingerDown_ = false;
    std::string nextPointFrom_;  // a "move {value}" with the finger up: where it goes down next
    // The blocks opened and not yet closed: the index of their If or Repeat step.
    std::vector<std::size_t> openBlocks_;
    int includeDepth_ = 0;
    // The timing of the line being read, given to its first step.
    bool lineRelative_ = true;
    int lineFrame_ = 0;
    bool lineTimingUsed_ = false;
};

}  // namespace engine
