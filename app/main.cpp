// The game's entry point: a window (or, with no display, a frame buffer in memory), the shared
// SDL event loop, input, sound and the scene registry, driven by the frame loop until the player
// closes the window.
//
//   cardshop [--frames N] [--screenshot FILE.png] [--click X,Y@FRAME ...]
//
// With no display the game runs a fixed number of frames (120 unless --frames says otherwise)
// and exits, so it can be run and screenshotted headless. Each --click presses and releases the
// left mouse button at window pixel (X, Y), counted from the top left, starting at that frame:
// enough of a player to look at a screen a click opens.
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
#include "game/ui/UIStateManager.h"
#include "qblib/QBCore.h"
#include "scenes/GameScenes.h"

namespace {
// The title menus, the slot screen and the morning screen's button are not built yet: the game
// starts a new game in the first slot and walks into the shop once the morning screen has shown
// for a moment. The first morning's clock waits for the bird's tutorial conversation there.
class ShopStandIn final : public engine::Component {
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

struct Click {
    int x = 0;
    int y = 0;
    int frame = 0;
};

struct Arguments {
    std::optional<int> frames;
    std::string screenshot;
    std::vector<Click> clicks;
};

bool ParseInt(std::string_view v, int& n) {
    const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
    return r.ec == std::errc() && r.ptr == v.data() + v.size();
}

// "X,Y@FRAME"
bool ParseClick(std::string_view v, Click& click) {
    const auto comma = v.find(','), at = v.find('@');
    if (comma == std::string_view::npos || at == std::string_view::npos || at < comma) return false;
    return ParseInt(v.substr(0, comma), click.x) && ParseInt(v.substr(comma + 1, at - comma - 1), click.y) &&
           ParseInt(v.substr(at + 1), click.frame) && click.frame >= 0;
}

// The scripted clicks arrive as the window's own mouse events would: the pointer moves there,
// two frames later the button goes down, two more and it comes up.
void PushClickEvents(const std::vector<Click>& clicks, int frame) {
    Uint32 window = 0;
    for (Uint32 id = 1; id < 64 && !window; ++id)
        if (SDL_GetWindowFromID(id)) window = id;
    for (const Click& c : clicks) {
        SDL_Event e{};
        if (frame == c.frame) {
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = window;
            e.motion.x = c.x;
            e.motion.y = c.y;
        } else if (frame == c.frame + 2 || frame == c.frame + 4) {
            e.type = frame == c.frame + 2 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = window;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = frame == c.frame + 2 ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = c.x;
            e.button.y = c.y;
        } else {
            continue;
        }
        SDL_PushEvent(&e);
    }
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
            Click click;
            if (!ParseClick(argv[++i], click)) return false;
            out.clicks.push_back(click);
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
        std::cerr << "usage: cardshop [--frames N] [--screenshot FILE.png] [--click X,Y@FRAME ...]\n";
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
        engine::SdlInputBackend inputBackend(events);
        engine::InputSystem input(inputBackend);
        engine::SdlWindow window;
        auto sound = engine::SdlAudioBackend::OpenOrNull();
        engine::AudioSystem audio(*sound);
        // The 2D overlaps are how the cursor finds the screen's buttons.
        engine::Physics2DSystem physics;
        loop.AddSystem(&events);
        loop.AddSystem(&input);
        loop.AddSystem(&physics);
        loop.AddSystem(&window);
        loop.AddSystem(&audio);

        GameScenes::RegisterAll();
        SceneCommunicatorUtility::currentSaveIndex = 0;
        SceneCommunicatorUtility::continueGame = false;
        engine::SceneManager::LoadScene("zedoRoda");
        if (const std::string& error = engine::SceneManager::GetActiveScene()->buildError(); !error.empty()) {
            std::cerr << "cardshop: the shop could not be built: " << error << '\n';
            engine::SceneManager::Reset();
            return EXIT_FAILURE;
        }
        engine::GameObject::Create("StandIn")->AddComponent<ShopStandIn>();

        const std::optional<int> frames = args.frames ? args.frames : (window.offscreen() ? std::optional<int>(120) : std::nullopt);
        if (frames) {
            for (int i = 0; i < *frames && loop.running(); ++i) {
                PushClickEvents(args.clicks, i);
                loop.Step(1.0f / 60.0f);
            }
        } else {
            loop.Run(0);  // the window paces the frames
        }
        if (!args.screenshot.empty()) {
            std::string error;
            if (!engine::ScreenCapture::CaptureScreenshot(args.screenshot, &error)) {
                std::cerr << "screenshot failed: " << error << '\n';
                engine::SceneManager::Reset();
                return EXIT_FAILURE;
            }
        }
        engine::SceneManager::Reset();
    } catch (const std::exception& e) {
        std::cerr << "cardshop: " << e.what() << '\n';
        return EXIT_FAILURE;
    }
    std::cout << engine::Application::productName() << " " << engine::Application::version() << " stopped cleanly\n";
    return EXIT_SUCCESS;
}
