// The game's entry point: a window (or, with no display, a frame buffer in memory), the shared
// SDL event loop, input, sound and the scene registry, driven by the frame loop until the player
// closes the window.
//
//   cardshop [--frames N] [--screenshot FILE.png] [--click FRAME:X,Y]... [--say-first-frame]
//
// --say-first-frame prints "first frame" once the first frame is done (start-up is timed by it).
// With no display the game runs a fixed number of frames (120 unless --frames says otherwise)
// and exits, so it can be run and screenshotted headless. Each --click presses the left button at
// a point of the window (pixels from its top left, as a screenshot counts them) on that frame,
// for a run checked with no one at the controls.
#include <charconv>
#include <filesystem>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputFrame.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/sdl/SdlEvents.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/dialogue/YarnProgram.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/GameTurnManager.h"
#include "game/ui/UIStateManager.h"
#include "qblib/QBCore.h"
#include "scenes/GameScenes.h"

namespace {
// The title menus, the slot screen and the morning screen's button are not built yet: the game
// starts a new game in the first slot and walks into the shop once the morning screen has shown
// for a moment, where the first morning's clock waits for the bird's tutorial conversation.
class ShopWalkIn final : public engine::Component {
public:
    void Update() override {
        if (done_ || GameStateManager::gameState != GameStateManager::GameState::Gameplay) return;
        waited_ += engine::Time::deltaTime();
        if (waited_ < 0.75f) return;
        auto* ui = ManagerUtility::FindManager<UIStateManager>();
        if (!ui) return;
        ui->SwitchState(UIStateManager::UIStateType::RoomState);
        done_ = true;
    }

private:
    float waited_ = 0.0f;
    bool done_ = false;
};

// The window's own input, with the command line's clicks laid over it: each holds the left
// button at its point for a few frames and keeps the pointer there a little after.
class ScriptedClicks final : public engine::InputBackend {
public:
    struct Click {
        int frame = 0;
        float x = 0.0f, y = 0.0f;  // from the window's top left
    };

    ScriptedClicks(engine::InputBackend& inner, std::vector<Click> clicks, int windowHeight)
        : inner_(inner), clicks_(std::move(clicks)), windowHeight_(windowHeight) {}

    void Collect(engine::InputFrame& frame) override {
        inner_.Collect(frame);
        for (const Click& click : clicks_) {
            const int since = frame_ - click.frame;
            if (since < 0 || since > 6) continue;
            frame.mousePosition = {click.x, static_cast<float>(windowHeight_) - click.y};
            frame.mouseButtons[0] = since < 4;
        }
        ++frame_;
    }

private:
    engine::InputBackend& inner_;
    std::vector<Click> clicks_;
    int windowHeight_;
    int frame_ = 0;
};

// The data folder: $CARDSHOP_DATA_DIR when set, else a "data" folder beside the program or one
// level up (an installed layout), else the checkout the program was built from. Whichever holds
// the card list first wins, so the game starts from any working folder.
std::string FindDataFolder() {
    std::vector<std::filesystem::path> candidates;
    if (const char* env = std::getenv("CARDSHOP_DATA_DIR"); env && *env) candidates.emplace_back(env);
    if (const std::string exe = engine::Application::executableDirectory(); !exe.empty()) {
        candidates.emplace_back(std::filesystem::path(exe) / "data");
        candidates.emplace_back(std::filesystem::path(exe) / ".." / "data");
    }
    candidates.emplace_back(CARDSHOP_SOURCE_DATA_DIR);
    for (const auto& folder : candidates) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(folder / "cardList.json", ec)) return folder.lexically_normal().string();
    }
    return {};
}

struct Arguments {
    std::optional<int> frames;
    std::string screenshot;
    std::vector<ScriptedClicks::Click> clicks;
    bool sayFirstFrame = false;
};

// Prints the first-frame line once, after the first frame.
class FirstFrameNotice final : public engine::LoopSystem {
public:
    void EndFrame() override {
        if (said_) return;
        said_ = true;
        std::cout << "first frame" << std::endl;
    }

private:
    bool said_ = false;
};

// FRAME:X,Y with a frame from 0 and a point inside the window.
bool ParseClick(std::string_view v, ScriptedClicks::Click& out) {
    const auto colon = v.find(':'), comma = v.find(',');
    if (colon == std::string_view::npos || comma == std::string_view::npos || comma < colon) return false;
    int frame = 0, x = 0, y = 0;
    const auto number = [](std::string_view text, int& value) {
        const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
        return r.ec == std::errc() && r.ptr == text.data() + text.size() && value >= 0;
    };
    if (!number(v.substr(0, colon), frame) || !number(v.substr(colon + 1, comma - colon - 1), x) ||
        !number(v.substr(comma + 1), y))
        return false;
    out = {frame, static_cast<float>(x), static_cast<float>(y)};
    return true;
}

bool Parse(int argc, char** argv, Arguments& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            const std::string_view v = argv[++i];
            int n = 0;
            const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || n < 1) return false;
            out.frames = n;
        } else if (arg == "--screenshot" && i + 1 < argc) {
            out.screenshot = argv[++i];
        } else if (arg == "--click" && i + 1 < argc) {
            ScriptedClicks::Click click;
            if (!ParseClick(argv[++i], click)) return false;
            out.clicks.push_back(click);
        } else if (arg == "--say-first-frame") {
            out.sayFirstFrame = true;
        } else {
            return false;
        }
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!Parse(argc, argv, args)) {
        std::cerr << "usage: cardshop [--frames N] [--screenshot FILE.png] [--click FRAME:X,Y]... [--say-first-frame]\n";
        return EXIT_FAILURE;
    }
    const std::string data = FindDataFolder();
    if (data.empty()) {
        std::cerr << "cardshop: no data folder found (set CARDSHOP_DATA_DIR to the game's data folder)\n";
        return EXIT_FAILURE;
    }
    engine::Assets::SetRoot(data);
    // The compiled dialogue is found the same way (beside the program, one level up, the build).
    if (YarnProgram::CompiledFolder().empty())
        std::cerr << "cardshop: no compiled dialogue found (set CARDSHOP_DIALOGUE_DIR to the folder of the .dlgp files)\n";
    QBCore::ResetBaseData();
    try {
        engine::Loop loop;
        engine::SdlEvents events;
        engine::SdlInputBackend sdlInput(events);
        engine::SdlWindow window;
        ScriptedClicks inputBackend(sdlInput, args.clicks, window.height());
        engine::InputSystem input(inputBackend);
        // The screen's buttons take focus from the cursor's 2D trigger.
        engine::Physics2DSystem physics2D;
        auto sound = engine::SdlAudioBackend::OpenOrNull();
        engine::AudioSystem audio(*sound);
        loop.AddSystem(&events);
        loop.AddSystem(&input);
        loop.AddSystem(&physics2D);
        loop.AddSystem(&window);
        loop.AddSystem(&audio);
        FirstFrameNotice firstFrame;
        if (args.sayFirstFrame) loop.AddSystem(&firstFrame);
        // The scenes go before the systems above and the engine's own tables they use, on every
        // way out, an error escaping a frame included.
        struct SceneTeardown {
            ~SceneTeardown() { engine::SceneManager::Reset(); }
        } sceneTeardown;

        GameScenes::RegisterAll();
        SceneCommunicatorUtility::currentSaveIndex = 0;
        SceneCommunicatorUtility::continueGame = false;
        engine::SceneManager::LoadScene("zedoRoda");
        if (const std::string& error = engine::SceneManager::GetActiveScene()->buildError(); !error.empty()) {
            std::cerr << "cardshop: the shop could not be built: " << error << '\n';
            return EXIT_FAILURE;
        }
        engine::GameObject::Create("WalkIn")->AddComponent<ShopWalkIn>();

        const std::optional<int> frames = args.frames ? args.frames : (window.offscreen() ? std::optional<int>(120) : std::nullopt);
        if (frames) {
            for (int i = 0; i < *frames && loop.running(); ++i) loop.Step(1.0f / 60.0f);
        } else {
            loop.Run(0);  // the window paces the frames
        }
        if (!args.screenshot.empty()) {
            std::string error;
            if (!engine::ScreenCapture::CaptureScreenshot(args.screenshot, &error)) {
                std::cerr << "screenshot failed: " << error << '\n';
                return EXIT_FAILURE;
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "cardshop: " << e.what() << '\n';
        return EXIT_FAILURE;
    }
    std::cout << engine::Application::productName() << " " << engine::Application::version() << " stopped cleanly\n";
    return EXIT_SUCCESS;
}
