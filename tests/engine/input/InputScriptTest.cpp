#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/input/Input.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/testing/HeadlessGame.h"

using engine::Input;
using engine::InputScript;
using engine::InputScriptPlayer;
using engine::KeyCode;
using engine::Vector2;

namespace {

// The steps of a journey in a short form: "+1 button0 down", "@120 move 10,20".
std::string Describe(const InputScript& script) {
    std::string out;
    for (const auto& s : script.steps()) {
        if (!out.empty()) out += " | ";
        out += (s.relative ? "+" : "@") + std::to_string(s.frame) + " ";
        // A glide's step names its end and the share of the way it has come.
        const auto point = [&] {
            std::string p = std::to_string(static_cast<int>(s.point.x)) + "," + std::to_string(static_cast<int>(s.point.y));
            if (s.glide > 0.0f) p += " x" + std::to_string(s.glide).substr(0, 4) + (s.glideStart ? " from here" : "");
            return p;
        };
        using Op = InputScript::Op;
        switch (s.op) {
            case Op::Pause:
                out += "pause";
                break;
            case Op::MoveMouse:
                out += "move " + point();
                break;
            case Op::MouseButton:
                out += "button" + std::to_string(s.index) + (s.down ? " down" : " up");
                break;
            case Op::Wheel:
                out += "wheel " + std::to_string(static_cast<int>(s.value));
                break;
            case Op::Key:
                out += "key" + std::to_string(s.index) + (s.down ? " down" : " up");
                break;
            case Op::Type:
                out += "type " + s.text;
                break;
            case Op::TypeFile:
                out += "type-file " + s.text;
                break;
            case Op::TouchDown:
                out += "finger" + std::to_string(s.index) + " down " + point();
                break;
            case Op::TouchMove:
                out += "finger" + std::to_string(s.index) + " move " + point();
                break;
            case Op::TouchUp:
                out += "finger" + std::to_string(s.index) + " up";
                break;
            case Op::PadConnect:
                out += "pad connect";
                break;
            case Op::PadDisconnect:
                out += "pad disconnect";
                break;
            case Op::PadButton:
                out += "pad" + std::to_string(s.index) + (s.down ? " down" : " up");
                break;
            case Op::PadSteer: out += "steer " + point(); break;
            case Op::PadAxis:
                out += "axis" + std::to_string(s.index) + " " + std::to_string(s.value).substr(0, 4);
                break;
            case Op::Screenshot:
                out += "screenshot " + s.text;
                break;
            case Op::Wait:
                out += "wait " + s.text + s.comparison + s.expected + " " + std::to_string(s.within);
                break;
            case Op::Expect:
                out += "expect " + s.text + s.comparison + s.expected;
                break;
            case Op::Quit: out += "quit"; break;
            case Op::If: out += "if " + s.text + s.comparison + s.expected + " ->" + std::to_string(s.jump); break;
            case Op::Repeat:
                out += "repeat " + s.text + s.comparison + s.expected + " " + std::to_string(s.within) + " ->" +
                       std::to_string(s.jump);
                break;
            case Op::End: out += s.down ? "end ->" + std::to_string(s.jump) : "end"; break;
        }
    }
    return out;
}

InputScript Parse(const std::string& text) {
    InputScript script;
    script.Append(text, "journey");
    return script;
}

}  // namespace

TEST(InputScript, CommandsAreSpeltOutIntoTimedSteps) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"120 click 853 318", "@120 move 853,318 | +1 button0 down | +3 button0 up"},
        {"+30 click 5 6 right", "+30 move 5,6 | +1 button1 down | +3 button1 up"},
        {"move 10 0\n+2 move 30 0 over 2", "+0 move 10,0 | +2 move 30,0 x0.50 from here | +1 move 30,0 x1.00"},
        {"drag 0 0 40 0 over 2", "+0 move 0,0 | +2 button0 down | +1 move 40,0 x0.50 from here | +1 move 40,0 x1.00 | +2 button0 up"},
        {"+1.5s press middle", "+90 button2 down"},
        {"key Escape", "+0 key37 down | +3 key37 up"},
        {"keydown a\nkeyup 0", "+0 key1 down | +0 key27 up"},
        {"type \"hello  you\" there", "+0 type hello  you there"},
        {"tap 7 8", "+0 finger0 down 7,8 | +4 finger0 up"},
        {"swipe 0 0 0 20 over 2", "+0 finger0 down 0,0 | +2 finger0 move 0,20 x0.50 from here | +1 finger0 move 0,20 x1.00 | +2 finger0 up"},
        {"touch down 2 1 1\ntouch move 2 3 3\ntouch up 2", "+0 finger2 down 1,1 | +0 finger2 move 3,3 | +0 finger2 up"},
        {"pad connect playstation\npad tap SelectButton", "+0 pad connect | +0 pad0 down | +3 pad0 up"},
        {"pad stick 0.5 -1", "+0 axis0 0.50 | +0 axis1 -1.0"},
        {"wheel -2", "+0 wheel -2"},
        {"pointer touch\nclick 5 6\n+2 drag 0 0 0 20 over 2\nmove 9 9\n+1 press\nmove 9 19\nrelease\npointer mouse\nclick 1 1",
         "+0 finger0 down 5,6 | +4 finger0 up | +2 finger0 down 0,0 | +2 finger0 move 0,20 x0.50 from here | "
         "+1 finger0 move 0,20 x1.00 | "
         "+2 finger0 up | +0 pause | +1 finger0 down 9,9 | +0 finger0 move 9,19 x1.00 from here | +0 finger0 up | +0 move 1,1 | "
         "+1 button0 down | +3 button0 up"},
        {"wait 30\nquit", "+0 pause | +30 pause | +0 quit"},
        {"wait state == RoomState within 2s", "+0 wait state==RoomState 120"},
        {"wait day == 2 within 1.5m", "+0 wait day==2 5400"},
        {"expect band == \"Unheard Of\"  # a comment", "+0 expect band==Unheard Of"},
        {"10s screenshot day.png", "@600 screenshot day.png"},
        {"repeat until day >= 3 within 5s\n  if counter == buyer\n    key A\n  end\nend",
         "+0 repeat day>=3 300 ->6 | +0 if counter==buyer ->5 | +0 key1 down | +3 key1 up | +0 end | +0 end ->0"},
    };
    for (const auto& [text, steps] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Describe(Parse(text)), steps);
    }
    EXPECT_EQ(Parse("seed 42\n# nothing else").seed(), 42);
}

TEST(InputScript, ALineItCannotReadIsRefusedWithItsPlace) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"clik 1 2", "journey:2: \"clik\" is not a command"},
        {"click 1", "journey:2: usage: click X Y [left|right|middle]"},
        {"click -1 2", "journey:2: \"-1\" is not a point's coordinate"},
        {"+x click 1 2", "journey:2: \"+x\" is not a frame"},
        {"30", "journey:2: a timing without a command"},
        {"key Hyper", "journey:2: \"Hyper\" is not a key"},
        {"press thumb", "journey:2: \"thumb\" is not a mouse button"},
        {"pad tap Jump", "journey:2: \"Jump\" is not a controller button"},
        {"pad axis LeftStickVertical 2", "journey:2: \"2\" is not an axis value"},
        {"wait day ~ 3", "journey:2: \"~\" is not a comparison"},
        {"type \"open", "journey:2: a quote is not closed"},
        {"10 seed 4", "journey:2: a seed has no timing"},
        {"drag 1 1 2 2 over", "journey:2: expected \"over FRAMES\""},
        {"end", "journey:2: an \"end\" without an \"if\" or \"repeat\""},
        {"pointer touch\nclick 1 1 right", "journey:3: a finger has only the one button"},
        {"pointer pen", "journey:2: usage: pointer mouse|touch"},
        {"repeat while day < 3", "journey:2: usage: repeat until"},
        {"if day > 1\nkey A", "journey:2: the block is not closed by an \"end\""},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        try {
            Parse("move 1 1\n" + line);
            ADD_FAILURE() << "accepted";
        } catch (const InputScript::ParseError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, message.size()), message);
        }
    }
    EXPECT_THROW(InputScript().AppendFile("/nonexistent/journey.txt"), InputScript::ParseError);
}

TEST(InputScript, AnIncludedJourneyIsFoundBesideTheOneIncludingItAndNamesItsOwnLines) {
    const auto folder = std::filesystem::temp_directory_path() / ("journey-include-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "parts");
    std::ofstream(folder / "main.txt") << "key A\nrepeat until day > 1\n  include parts/serve.txt\nend\n";
    std::ofstream(folder / "parts" / "serve.txt") << "# serving\nclick 5 6\n";
    std::ofstream(folder / "loop.txt") << "include loop.txt\n";
    InputScript script;
    script.AppendFile((folder / "main.txt").string());
    EXPECT_EQ(Describe(script),
              "+0 key1 down | +3 key1 up | +0 repeat day>1 36000 ->7 | +0 move 5,6 | +1 button0 down | +3 button0 up | +0 end ->2");
    EXPECT_EQ(script.steps()[3].where, (folder / "parts" / "serve.txt").string() + ":2");
    EXPECT_THROW(InputScript().AppendFile((folder / "loop.txt").string()), InputScript::ParseError);
    std::filesystem::remove_all(folder);
}

TEST(InputScript, ComparesNumbersAsNumbersAndTextsAsTexts) {
    EXPECT_TRUE(InputScript::Compare("3", ">=", "3"));
    EXPECT_TRUE(InputScript::Compare("10.50", ">", "9"));
    EXPECT_TRUE(InputScript::Compare("7.000000", "==", "7"));
    EXPECT_FALSE(InputScript::Compare("2", "==", "3"));
    EXPECT_TRUE(InputScript::Compare("RoomState", "==", "RoomState"));
    EXPECT_TRUE(InputScript::Compare("Unheard Of", "!=", "Corner Curiosity"));
    EXPECT_THROW(InputScript::Compare("a", "<", "b"), InputScript::ParseError);
}

namespace {

// A loop whose input comes from a journey laid over a scripted "real" device.
struct JourneyRun {
    explicit JourneyRun(const std::string& text) : player(real, Parse(text)) {
        engine::test::HeadlessGame::ResetEngineState();
        player.SetWindowSize(200, 100);
        loop.AddSystem(&input);
        loop.AddSystem(&player);
    }
    ~JourneyRun() {
        loop.RemoveSystem(&player);
        loop.RemoveSystem(&input);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) loop.Step(1.0f / 60.0f);
    }

    engine::Loop loop;
    engine::ScriptedInputBackend real;
    InputScriptPlayer player;
    engine::InputSystem input{player};
};

}  // namespace

TEST(InputScriptPlayer, PlaysThePointerFromTheTopLeftWithPressesAndGlides) {
    JourneyRun run("2 click 50 10\n+5 drag 10 90 30 90 right over 2");
    run.Step(2);  // frames 0 and 1
    EXPECT_FALSE(Input::GetMouseButton(0));
    run.Step();  // frame 2: the pointer arrives
    EXPECT_EQ(Input::mousePosition(), (engine::Vector3{50, 90, 0}));
    EXPECT_FALSE(Input::GetMouseButton(0));
    run.Step();  // frame 3
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    run.Step(3);  // frame 6
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    run.Step(5);  // frame 11: the drag starts at its point
    EXPECT_EQ(Input::mousePosition(), (engine::Vector3{10, 10, 0}));
    run.Step(2);  // frame 13: pressed
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    run.Step();  // frame 14: half way, with the movement reported
    EXPECT_EQ(Input::mousePosition(), (engine::Vector3{20, 10, 0}));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
    EXPECT_TRUE(Input::GetMouseButton(1));
    run.Step(3);  // frame 17: released at the end
    EXPECT_EQ(Input::mousePosition(), (engine::Vector3{30, 10, 0}));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_TRUE(run.player.done());
    EXPECT_EQ(run.player.failure(), "");
}

TEST(InputScriptPlayer, KeysAndTypedTextAddToTheRealKeyboard) {
    JourneyRun run("1 key Escape\n+5 type héllo");
    run.real.SetKey(KeyCode::A, true);
    run.Step(2);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    run.Step(3);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    run.Step(5);
    EXPECT_EQ(Input::inputString(), "héllo");
    run.Step();
    EXPECT_EQ(Input::inputString(), "") << "typed text belongs to one frame";
}

TEST(InputScriptPlayer, AFingerIsATouchThatAlsoDrivesThePointerAsATouchScreenDoes) {
    JourneyRun run("move 5 5\n+2 tap 100 40\n+10 move 6 6");
    run.Step(2);
    EXPECT_FALSE(Input::pointerFromTouch());
    run.Step();  // frame 2: the finger lands
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 60}));
    EXPECT_TRUE(Input::GetMouseButton(0)) << "the first finger holds the left button";
    EXPECT_TRUE(Input::pointerFromTouch());
    run.Step(4);  // lifted
    EXPECT_FALSE(Input::GetMouseButton(0));
    run.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::pointerFromTouch()) << "the last pointer input came from the touch screen";
    run.Step(10);
    EXPECT_FALSE(Input::pointerFromTouch()) << "the mouse moved";
}

TEST(InputScriptPlayer, ItsControllerConnectsAndPlaysAsPlayerZero) {
    JourneyRun run("pad connect\n+1 pad press BackButton\n+1 pad stick 0 0.8\n+3 pad disconnect");
    int connected = 0, disconnected = 0;
    Input::controllerConnected().AddListener([&](const engine::ControllerStatus&) { ++connected; });
    Input::controllerDisconnected().AddListener([&](const engine::ControllerStatus&) { ++disconnected; });
    run.Step();
    EXPECT_EQ(connected, 1);
    EXPECT_TRUE(Input::isControllerConnected());
    run.Step();
    EXPECT_TRUE(Input::GetPlayer(0).GetButtonDown("BackButton"));
    run.Step();
    EXPECT_FLOAT_EQ(Input::GetPlayer(0).GetAxis("LeftStickVertical"), 0.8f);
    EXPECT_TRUE(Input::GetPlayer(0).GetButton("BackButton"));
    run.Step(3);
    EXPECT_EQ(disconnected, 1);
    EXPECT_FALSE(Input::isControllerConnected());
}

TEST(InputScriptPlayer, WaitsForAValueThenGoesOnFromTheFrameItHeld) {
    int value = 0;
    std::vector<std::string> shots;
    JourneyRun run("wait count >= 3 within 20\n+2 screenshot a.png\nexpect count == 3\nquit\nkey A");
    run.player.AddProbe("count", [&] { return std::to_string(value); });
    run.player.SetScreenshotFolder("/out");
    run.player.SetScreenshot([&](const std::string& path, std::string*) {
        shots.push_back(path + "@" + std::to_string(run.player.frame()));
        return true;
    });
    ASSERT_EQ(run.player.Check(), "");
    for (int frame = 0; frame < 10; ++frame) {
        if (frame == 4) value = 3;
        run.Step();
    }
    EXPECT_EQ(shots, (std::vector<std::string>{"/out/a.png@6"}));
    EXPECT_TRUE(run.player.done());
    EXPECT_EQ(run.player.failure(), "");
    EXPECT_FALSE(Input::GetKey(KeyCode::A)) << "nothing after quit plays";
}

TEST(InputScriptPlayer, RepeatsABlockUntilAValueHoldsAndRunsAnIfOnlyWhenItsValueDoes) {
    int count = 0, presses = 0;
    JourneyRun run("repeat until count >= 3 within 60\n  if parity == odd\n    key A\n  end\n  wait 4\nend\nquit");
    run.player.AddProbe("count", [&] { return std::to_string(count); });
    run.player.AddProbe("parity", [&] { return std::string(count % 2 ? "odd" : "even"); });
    for (int frame = 0; frame < 80 && !run.player.done(); ++frame) {
        run.Step();
        if (Input::GetKeyDown(KeyCode::A)) ++presses;
        if (frame % 10 == 9) ++count;
    }
    EXPECT_EQ(run.player.failure(), "");
    EXPECT_TRUE(run.player.done());
    EXPECT_GE(presses, 1) << "pressed while the count was odd";
    EXPECT_LE(presses, 2) << "a round takes the key's frames and the wait: at most two rounds in ten frames";
    EXPECT_EQ(count, 3) << "the repeat ends as soon as the count reaches three";
}

TEST(InputScriptPlayer, APointReadFromAValueIsTakenWhenItsStepRuns) {
    std::string target = "50,10";
    JourneyRun run("click {target}\n+10 tap {target}\n+10 move {target}");
    run.player.AddProbe("target", [&] { return target; });
    ASSERT_EQ(run.player.Check(), "");
    run.Step(2);
    EXPECT_EQ(Input::mousePosition(), (engine::Vector3{50, 90, 0}));
    EXPECT_TRUE(Input::GetMouseButton(0));
    target = "20,30";
    run.Step(14);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{20, 70}));
    target = "none";
    run.Step(20);
    EXPECT_EQ(run.player.failure(), "journey:3: target gives no point inside the window (it is none)");

    // A glide after such a point sets out from where the pointer is.
    target = "20,30";
    JourneyRun glide("click {target}\n+10 move 60 70 over 2");
    glide.player.AddProbe("target", [&] { return target; });
    glide.Step(15);
    EXPECT_EQ(Input::mousePosition(), (engine::Vector3{40, 50, 0}));
    glide.Step();
    EXPECT_EQ(Input::mousePosition(), (engine::Vector3{60, 30, 0}));
}

TEST(InputScriptPlayer, TheStickSteersTheCursorOntoAPointAndLetsGo) {
    Vector2 cursor{10, 10};  // top left pixels, moved by the stick like a game's cursor
    JourneyRun run("pad connect\n+1 pad steer 150 60 within 2s\nkey A");
    run.player.AddProbe("cursor", [&] {
        return std::to_string(static_cast<int>(cursor.x)) + "," + std::to_string(static_cast<int>(cursor.y));
    });
    ASSERT_EQ(run.player.Check(), "");
    bool pressedBeforeArriving = false;
    for (int frame = 0; frame < 120 && !run.player.done(); ++frame) {
        run.Step();
        auto& pad = Input::GetPlayer(0);
        cursor.x += 8.0f * pad.GetAxis("LeftStickHorizontal");
        cursor.y -= 8.0f * pad.GetAxis("LeftStickVertical");
        const bool near = std::fabs(cursor.x - 150) <= 6 && std::fabs(cursor.y - 60) <= 6;
        pressedBeforeArriving |= Input::GetKey(KeyCode::A) && !near;
    }
    EXPECT_EQ(run.player.failure(), "");
    EXPECT_NEAR(cursor.x, 150, 8);
    EXPECT_NEAR(cursor.y, 60, 8);
    EXPECT_FALSE(pressedBeforeArriving) << "the next step waits for the steer";
    EXPECT_FLOAT_EQ(Input::GetPlayer(0).GetAxis("LeftStickHorizontal"), 0.0f) << "the stick is let go";

    JourneyRun stuck("pad connect\n+1 pad steer 150 60 within 10");
    stuck.player.AddProbe("cursor", [] { return std::string("10,10"); });
    stuck.Step(15);
    EXPECT_EQ(stuck.player.failure(),
              "journey:2: steered 10 frames without reaching 150,60 (the cursor is at 10,10)");
}

TEST(InputScriptPlayer, TextFromAFileIsReadWhenItsStepRunsAndTypedOneCharacterAFrame) {
    const auto folder = std::filesystem::temp_directory_path() / ("journey-typing-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ::setenv("JOURNEY_TYPING_TEST", folder.c_str(), 1);
    {
        JourneyRun run("2 type-file $JOURNEY_TYPING_TEST/code.txt\ntype !");
        run.Step(2);
        // Written after the journey was read, before its step runs.
        std::ofstream(folder / "code.txt") << "4é1\nnot this line\n";
        std::string typed;
        for (int i = 0; i < 6; ++i) {
            run.Step();
            EXPECT_LE(Input::inputString().size(), 2u) << "one character a frame";
            typed += Input::inputString();
        }
        EXPECT_EQ(typed, "4é1!");
        EXPECT_EQ(run.player.failure(), "");
    }
    for (const std::string& path : {std::string("$JOURNEY_TYPING_TEST/none.txt"), std::string("$JOURNEY_NO_SUCH/code.txt")}) {
        JourneyRun run("type-file " + path);
        run.Step(2);
        EXPECT_TRUE(run.player.done());
        EXPECT_NE(run.player.failure().find("journey:1: "), std::string::npos) << run.player.failure();
    }
    ::unsetenv("JOURNEY_TYPING_TEST");
    std::filesystem::remove_all(folder);
}

TEST(InputScriptPlayer, ARepeatThatNeverEndsFailsAtItsLimit) {
    JourneyRun run("repeat until count == 1 within 20\nend");
    run.player.AddProbe("count", [] { return std::string("0"); });
    run.Step(25);
    EXPECT_EQ(run.player.failure(), "journey:1: repeated 20 frames until count == 1; it is 0");
}

TEST(InputScriptPlayer, AFailedCheckStopsTheJourneyAndSaysWhere) {
    {
        JourneyRun run("wait count >= 3 within 10\nkey A");
        run.player.AddProbe("count", [] { return std::string("1"); });
        run.Step(12);
        EXPECT_TRUE(run.player.done());
        EXPECT_EQ(run.player.failure(), "journey:1: waited 10 frames for count >= 3; it is 1");
    }
    {
        JourneyRun run("5 expect count == 2");
        run.player.AddProbe("count", [] { return std::string("1"); });
        run.Step(6);
        EXPECT_EQ(run.player.failure(), "journey:1: expected count == 2; it is 1");
    }
    {
        JourneyRun run("screenshot a.png");
        run.player.SetScreenshot([](const std::string&, std::string* why) {
            *why = "disk full";
            return false;
        });
        run.Step();
        EXPECT_EQ(run.player.failure(), "journey:1: the screenshot a.png was not written: disk full");
    }
}

TEST(InputScriptPlayer, RefusesPointsOutsideTheWindowAndUnknownValuesBeforeItStarts) {
    {
        JourneyRun run("click 10 10\nclick 200 50");
        EXPECT_EQ(run.player.Check(), "journey:2: the point 200,50 lies outside the 200x100 window");
    }
    {
        JourneyRun run("tap 10 100");
        EXPECT_EQ(run.player.Check(), "journey:1: the point 10,100 lies outside the 200x100 window");
    }
    {
        JourneyRun run("wait frame > 2\nexpect mony > 2");
        run.player.AddProbe("money", [] { return std::string("1"); });
        EXPECT_EQ(run.player.Check(), "journey:2: there is no value named \"mony\" (there are frame, money)");
    }
}

TEST(InputScriptPlayer, TheRealMouseTakesThePointerBackWhenItMoves) {
    JourneyRun run("move 10 10");
    run.Step();
    EXPECT_EQ(Input::mousePosition(), (engine::Vector3{10, 90, 0}));
    run.real.MoveMouseTo({150, 20});
    run.Step();
    EXPECT_EQ(Input::mousePosition(), (engine::Vector3{150, 20, 0}));
}
