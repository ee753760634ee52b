// The game's entry point: a window (or, with no display, a frame buffer in memory), the shared
// SDL event loop, input, sound and the scene registry, driven by the frame loop until the player
// closes the window.
//
// The game starts at the login scene, which signs the player in to the publisher's account
// service (the game's own service, started on loopback, unless the settings name another) and
// then goes on to the studio logos, the first run's language choice and the main menu; --shop
// (or --slot N) skips the login and the menus and walks straight into a slot's shop.
//
// cardshop --help lists the options. With no display the game runs a fixed number of frames (120
// unless --frames says otherwise) and exits, so it can be run and screenshotted headless. A
// journey (--journey FILE, --do STEP, --click FRAME:X,Y) plays a player's input into the real
// game frame by frame, with screenshots and checks, for runs with no one at the controls.
#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/JourneyProbes.h"
#include "devtools/DebugManager.h"
#include "devtools/DeckTournamentReport.h"
#include "devtools/DialogueTestStarter.h"
#include "devtools/PerfOverlay.h"
#include "qblib/Perf/QBGamePerfStats.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogFile.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/math/Random.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/sdl/SdlEvents.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/SaveUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/SceneUtility.h"
#include "game/core/TextAccessor.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/DialogueUI.h"
#include "engine/ui/Text.h"
#include "game/dialogue/YarnProgram.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/GameTurnManager.h"
#include "game/ui/UIStateManager.h"
#include "publisher/PublisherServiceHost.h"
#include "qblib/QBCore.h"
#include "scenes/BootScenes.h"
#include "scenes/CardGameIslandScene.h"
#include "scenes/GameScenes.h"

namespace {
// The first morning's screen has no button yet: the game walks into the shop once the morning
// screen has shown for a moment, where the first morning's clock waits for the bird's tutorial
// conversation. It stays across scene loads and walks into each shop scene the game opens.
class ShopWalkIn final : public engine::Component {
public:
    void Awake() override { engine::GameObject::DontDestroyOnLoad(gameObject()); }
    void Update() override {
        const engine::Scene* scene = engine::SceneManager::GetActiveScene();
        const int handle = scene ? scene->handle() : -1;
        if (handle != sceneHandle_) {
            sceneHandle_ = handle;
            waited_ = 0.0f;
            done_ = false;
        }
        if (done_ || SceneUtility::currentScene != SceneUtility::Scene::ZedoRoda ||
            GameStateManager::gameState != GameStateManager::GameState::Gameplay)
            return;
        waited_ += engine::Time::deltaTime();
        if (waited_ < 0.75f) return;
        auto* ui = ManagerUtility::FindManager<UIStateManager>();
        if (!ui) return;
        ui->SwitchState(UIStateManager::UIStateType::RoomState);
        done_ = true;
    }

private:
    int sceneHandle_ = -1;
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

constexpr const char* kUsage =
    "usage: cardshop [--shop | --slot N | --skip-login] [--frames N] [--screenshot FILE.png] [--journey FILE]...\n"
    "                [--do STEP]... [--click FRAME:X,Y]... [--screenshot-dir DIR] [--seed N] [--trace] [--say-first-frame]\n"
    "                [--card-table OPPONENT [--table-score N] [--table-first-battle]] [--help]\n"
    "       cardshop --deck-tournament [TOP]\n"
    "       cardshop --dev-tools | --perf-overlay | --debug-keys | --dialogue-test [LANGUAGE | choose] (development builds)\n";

constexpr const char* kHelp =
    "Plays the card shop in a window (with no display, in memory for a fixed number of frames). The game\n"
    "starts with the studio logos, the language choice on a first run, then the main menu.\n"
    "\n"
    "  --shop                skip the login scene and the menus and walk straight into the first slot's\n"
    "                        shop (no account service is started or asked)\n"
    "  --slot N              the same for save slot N (1 to 3): its saved day, or a new game when the\n"
    "                        slot is empty\n"
    "  --skip-login          start at the studio logos, past the login scene (no account service)\n"
    "  --frames N            stop after N frames (with no display and no journey: 120)\n"
    "  --screenshot FILE     write the last frame as a PNG picture\n"
    "  --journey FILE        play the steps of a journey file: pointer, buttons, drags, keys, typed\n"
    "                        text, touches, a controller, screenshots and checks, each at a frame\n"
    "                        (docs/journeys.md); the run ends with the journey\n"
    "  --do STEP             one journey step, as a line of a journey file: --do \"200 click 1071 215\"\n"
    "  --click FRAME:X,Y     a left click at a point of the window (pixels from its top left)\n"
    "  --screenshot-dir DIR  where a journey's screenshots are written (else the working folder)\n"
    "  --seed N              the random seed, so that a run plays the same every time\n"
    "  --trace               print each journey step as it takes effect, with its frame\n"
    "  --say-first-frame     print \"first frame\" once the first scene's first frame is drawn\n"
    "  --card-table NAME     open a match at the island's card table against NAME (Rizir, Vuv or\n"
    "                        Devevo) instead of the game's start; the island run around the table (its\n"
    "                        map, nodes, campfire and conversations) is not built yet\n"
    "  --table-score N       the trophies that win that match (20 unless given)\n"
    "  --table-first-battle  play it as the first battle of the first island visit\n"
    "  --help                this text\n"
    "\n"
    "Developer tools:\n"
    "  --deck-tournament [TOP]  build ten strong decks around every rare card of the shipped\n"
    "                        catalogue, play every deck against every other with the deck battle's\n"
    "                        rule, print the cards of the TOP (10) most winning decks and exit\n"
    "  --dev-tools           (development builds) open the developer scene: its menu, the card\n"
    "                        editor (Left Alt exports the card's picture) and the set editor\n"
    "  --perf-overlay        (development builds) show the engine's frame, update, draw and memory\n"
    "                        counters over the game\n"
    "  --debug-keys          (development builds) the shop's developer keys: the digit keys alone,\n"
    "                        with Left Shift or with Left Alt jump money, mail, customers, reputation,\n"
    "                        events, weather, achievements and sets (docs/DEVELOPING.md)\n"
    "  --dialogue-test [LANGUAGE]  (development builds) play every conversation of the game in\n"
    "                        turn on the shop's stage, in LANGUAGE (en, fr, es, ru, zh or ja; en),\n"
    "                        then print the lines its translation lacks and stop\n"
    "  --dialogue-test choose  (development builds) the language choice, which then leads to the\n"
    "                        dialogue test in the language chosen and back to the choice\n";

// The scenes go first (their components may still hold requests), then the requests, then the
// local publisher service.
void StopServices() {
    engine::SceneManager::Reset();
    engine::HttpClient::Shutdown();
    PublisherServiceHost::Stop();
}

struct Arguments {
    std::optional<int> slot;
    std::optional<int> frames;
    std::string screenshot;
    std::string screenshotFolder;
    std::optional<int32_t> seed;
    engine::InputScript journey;
    std::optional<CardGameIslandScene::TableMatch> tableMatch;
    bool cardTable = false;
    bool sayFirstFrame = false;
    bool trace = false;
    bool help = false;
    bool shop = false;
    bool skipLogin = false;
    std::optional<std::size_t> deckTournament;  // the number of top decks to count
    bool perfOverlay = false;
    bool devTools = false;
    std::optional<LocalisationUtility::Language> dialogueTest;
    bool chooseDialogueLanguage = false;  // the language choice leads to the dialogue test
};

// Prints the first-frame line once, after the first frame drawn of the first scene the player
// sees (the logos, or a slot's shop), not of the empty scene the program starts in.
class FirstFrameNotice final : public engine::LoopSystem {
public:
    void EndFrame() override {
        if (said_) return;
        const engine::Scene* scene = engine::SceneManager::GetActiveScene();
        if (!scene || scene->name() == "Untitled") return;
        said_ = true;
        std::cout << "first frame" << std::endl;
    }

private:
    bool said_ = false;
};

bool ReadNumber(std::string_view text, int& value) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// FRAME:X,Y as the journey step "FRAME click X Y".
std::optional<std::string> ClickStep(std::string_view v) {
    const auto colon = v.find(':'), comma = v.find(',');
    if (colon == std::string_view::npos || comma == std::string_view::npos || comma < colon) return std::nullopt;
    int frame = 0, x = 0, y = 0;
    if (!ReadNumber(v.substr(0, colon), frame) || !ReadNumber(v.substr(colon + 1, comma - colon - 1), x) ||
        !ReadNumber(v.substr(comma + 1), y) || frame < 0 || x < 0 || y < 0)
        return std::nullopt;
    return std::to_string(frame) + " click " + std::to_string(x) + " " + std::to_string(y);
}

// False with the reason in `error` when the command line cannot be followed.
bool Parse(int argc, char** argv, Arguments& out, std::string& error) {
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string_view arg = argv[i];
            const bool hasValue = i + 1 < argc;
            if (arg == "--help" || arg == "-h") {
                out.help = true;
            } else if (arg == "--slot" && hasValue) {
                int n = 0;
                if (!ReadNumber(argv[++i], n) || n < 1 || n > SaveUtility::kSlotCount) {
                    error = "--slot takes a save slot from 1 to " + std::to_string(SaveUtility::kSlotCount);
                    return false;
                }
                out.slot = n;
            } else if (arg == "--frames" && hasValue) {
                int n = 0;
                if (!ReadNumber(argv[++i], n) || n < 1) {
                    error = "--frames takes a number of frames from 1";
                    return false;
                }
                out.frames = n;
            } else if (arg == "--screenshot" && hasValue) {
                out.screenshot = argv[++i];
            } else if (arg == "--screenshot-dir" && hasValue) {
                out.screenshotFolder = argv[++i];
            } else if (arg == "--seed" && hasValue) {
                int n = 0;
                if (!ReadNumber(argv[++i], n)) {
                    error = "--seed takes a whole number";
                    return false;
                }
                out.seed = n;
            } else if (arg == "--journey" && hasValue) {
                out.journey.AppendFile(argv[++i]);
            } else if (arg == "--do" && hasValue) {
                out.journey.Append(argv[++i], "--do");
            } else if (arg == "--click" && hasValue) {
                const auto step = ClickStep(argv[++i]);
                if (!step) {
                    error = std::string("--click takes FRAME:X,Y (whole numbers from 0), not ") + argv[i];
                    return false;
                }
                out.journey.Append(*step, "--click");
            } else if (arg == "--trace") {
                out.trace = true;
            } else if (arg == "--say-first-frame") {
                out.sayFirstFrame = true;
            } else if (arg == "--card-table" && hasValue) {
                if (!out.tableMatch) out.tableMatch = CardGameIslandScene::TableMatch{};
                out.tableMatch->opponentName = argv[++i];
                out.cardTable = true;
            } else if (arg == "--table-score" && hasValue) {
                int n = 0;
                if (!ReadNumber(argv[++i], n) || n < 1) {
                    error = "--table-score takes a number of trophies from 1";
                    return false;
                }
                if (!out.tableMatch) out.tableMatch = CardGameIslandScene::TableMatch{};
                out.tableMatch->scoreToWin = n;
            } else if (arg == "--table-first-battle") {
                if (!out.tableMatch) out.tableMatch = CardGameIslandScene::TableMatch{};
                out.tableMatch->firstBattle = true;
            } else if (arg == "--shop") {
                out.shop = true;
            } else if (arg == "--skip-login") {
                out.skipLogin = true;
            } else if (arg == "--dev-tools" && engine::kDevelopmentBuild) {
                out.devTools = true;
            } else if (arg == "--debug-keys" && engine::kDevelopmentBuild) {
                DebugManager::keysEnabled = true;
            } else if (arg == "--perf-overlay" && engine::kDevelopmentBuild) {
                out.perfOverlay = true;
            } else if (arg == "--dialogue-test" && engine::kDevelopmentBuild) {
                static constexpr std::string_view kCodes[] = {"en", "fr", "es", "ru", "zh", "ja"};
                int chosen = 0;
                if (hasValue && std::string_view(argv[i + 1]) == "choose") {
                    ++i;
                    out.chooseDialogueLanguage = true;
                    continue;
                }
                if (hasValue && argv[i + 1][0] != '-') {
                    const std::string_view code = argv[++i];
                    const auto* found = std::find(std::begin(kCodes), std::end(kCodes), code);
                    if (found == std::end(kCodes)) {
                        error = "--dialogue-test takes en, fr, es, ru, zh or ja, not " + std::string(code);
                        return false;
                    }
                    chosen = static_cast<int>(found - std::begin(kCodes));
                }
                out.dialogueTest = static_cast<LocalisationUtility::Language>(chosen);
                out.shop = true;
            } else if (arg == "--deck-tournament") {
                int n = static_cast<int>(DeckTournamentReport::kDefaultTopDecks);
                if (hasValue && argv[i + 1][0] != '-' && (!ReadNumber(argv[++i], n) || n < 1)) {
                    error = "--deck-tournament takes a number of top decks from 1";
                    return false;
                }
                out.deckTournament = static_cast<std::size_t>(n);
            } else {
                static constexpr std::string_view kTakesValue[] = {
                    "--slot", "--frames", "--screenshot",   "--screenshot-dir", "--seed",
                    "--journey", "--do", "--click", "--card-table", "--table-score"};
                const bool known =
                    std::find(std::begin(kTakesValue), std::end(kTakesValue), arg) != std::end(kTakesValue);
                error = known ? std::string(arg) + " needs a value" : "unknown option " + std::string(arg);
                return false;
            }
        }
    } catch (const engine::InputScript::ParseError& e) {
        error = e.what();
        return false;
    }
    if (out.tableMatch && !out.cardTable) {
        error = "--table-score and --table-first-battle set up the match of --card-table";
        return false;
    }
    return true;
}
// The deck-balance table over every set of the shipped catalogue, released.
int RunDeckTournament(std::size_t topDecks) {
    try {
        CardLibraryManager::GenerateLibraryFromFile(*TextAccessor::LoadFromData());
        CardLibraryManager::LockAllSets();
        for (const auto& set : CardLibraryManager::GlobalSetList()) CardLibraryManager::ReleaseSet(set->id);
        DeckTournamentReport::Print(std::cout, topDecks);
    } catch (const std::exception& e) {
        std::cerr << "cardshop: " << e.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    std::string error;
    if (!Parse(argc, argv, args, error)) {
        std::cerr << "cardshop: " << error << '\n' << kUsage;
        return 2;
    }
    if (args.help) {
        std::cout << kUsage << '\n' << kHelp;
        return EXIT_SUCCESS;
    }
    // The engine's log goes to a file beside the save; the console keeps one line naming it, the
    // errors and what the game itself says.
    const engine::LogFile log(engine::Application::persistentDataPath() + "/cardshop.log");
    if (!log.path().empty()) std::cout << "cardshop: the log is written to " << log.path() << '\n';
    const std::string data = FindDataFolder();
    if (data.empty()) {
        std::cerr << "cardshop: no data folder found (set CARDSHOP_DATA_DIR to the game's data folder)\n";
        return EXIT_FAILURE;
    }
    engine::Assets::SetRoot(data);
    if (args.deckTournament) return RunDeckTournament(*args.deckTournament);
    // The compiled dialogue is found the same way (beside the program, one level up, the build).
    if (YarnProgram::CompiledFolder().empty())
        std::cerr
            << "cardshop: no compiled dialogue found (set CARDSHOP_DIALOGUE_DIR to the folder of the .dlgp files)\n";
    QBCore::ResetBaseData();
    const bool playsJourney = !args.journey.steps().empty();
    // The game's random source is seeded from the engine's generator, so one seed replays a run.
    if (const auto seed = args.seed ? args.seed : args.journey.seed()) engine::Random::InitState(*seed);
    try {
        engine::Loop loop;
        engine::SdlEvents events;
        engine::SdlInputBackend sdlInput(events);
        engine::SdlWindow window;
        engine::InputScriptPlayer journey(sdlInput, std::move(args.journey));
        journey.SetWindowSize(window.width(), window.height());
        journey.SetScreenshotFolder(args.screenshotFolder);
        if (args.trace) journey.SetTrace([](const std::string& step) { std::cout << "journey: " << step << '\n'; });
        journey.SetScreenshot([](const std::string& path, std::string* why) {
            return engine::ScreenCapture::CaptureScreenshot(path, why);
        });
        JourneyProbes::AddTo(journey);
        if (const std::string wrong = journey.Check(); !wrong.empty()) {
            std::cerr << "cardshop: " << wrong << '\n';
            return 2;
        }
        engine::InputSystem input(journey);
        // The screen's buttons take focus from the cursor's 2D trigger.
        engine::Physics2DSystem physics2D;
        auto sound = engine::SdlAudioBackend::OpenOrNull();
        engine::AudioSystem audio(*sound);
        loop.AddSystem(&events);
        loop.AddSystem(&input);
        loop.AddSystem(&physics2D);
        loop.AddSystem(&window);
        loop.AddSystem(&audio);
        // After the window, so the journey's screenshots and checks see the frame as drawn.
        loop.AddSystem(&journey);
        FirstFrameNotice firstFrame;
        if (args.sayFirstFrame) loop.AddSystem(&firstFrame);
        // The scenes go before the systems above and the engine's own tables they use, on every
        // way out, an error escaping a frame included.
        struct SceneTeardown {
            ~SceneTeardown() { engine::SceneManager::Reset(); }
        } sceneTeardown;

        GameScenes::RegisterAll();
        if (args.tableMatch) {
            const auto names = CardGameIslandScene::OpponentNames();
            if (std::find(names.begin(), names.end(), args.tableMatch->opponentName) == names.end()) {
                std::cerr << "cardshop: the card table has no opponent called " << args.tableMatch->opponentName << '\n';
                StopServices();
                return 2;
            }
            // The table at once, in the first slot's place, past the login and the menus.
            SceneCommunicatorUtility::currentSaveIndex = 0;
            SceneCommunicatorUtility::continueGame = false;
            CardGameIslandScene::tableMatch = args.tableMatch;
            CardGameIslandScene::Register();
            engine::SceneManager::LoadScene("cardGameIsland");
            if (const std::string& buildError = engine::SceneManager::GetActiveScene()->buildError();
                !buildError.empty()) {
                std::cerr << "cardshop: the card table could not be built: " << buildError << '\n';
                StopServices();
                return EXIT_FAILURE;
            }
        } else if (args.chooseDialogueLanguage) {
            BootScenes::reviewTranslations = true;
            engine::SceneManager::LoadScene("languageSelect");
        } else if (args.devTools) {
            engine::SceneManager::LoadScene("devTools");
            if (const std::string& buildError = engine::SceneManager::GetActiveScene()->buildError();
                !buildError.empty()) {
                std::cerr << "cardshop: the developer scene could not be built: " << buildError << '\n';
                StopServices();
                return EXIT_FAILURE;
            }
        } else {
            // The walk-in waits for each shop the game opens, however it gets there.
            engine::GameObject* walkIn = engine::GameObject::Create("WalkIn");
            walkIn->AddComponent<ShopWalkIn>();
            engine::GameObject::DontDestroyOnLoad(walkIn);
            if (args.shop && !args.slot) args.slot = 1;
            if (args.slot) {
                // The slot's shop at once: its saved game, or a new one in an empty slot.
                const int index = *args.slot - 1;
                SceneCommunicatorUtility::currentSaveIndex = index;
                SceneCommunicatorUtility::continueGame = SaveUtility::GetStoredSlot(index) != nullptr;
                engine::SceneManager::LoadScene("zedoRoda");
                if (const std::string& buildError = engine::SceneManager::GetActiveScene()->buildError();
                    !buildError.empty()) {
                    std::cerr << "cardshop: the shop could not be built: " << buildError << '\n';
                    StopServices();
                    return EXIT_FAILURE;
                }
            } else {
                engine::GameObject::Create("Bootstrap")->AddComponent<GameBootstrap>().skipLogin = args.skipLogin;
            }
        }
        if (args.dialogueTest) {
            engine::GameObject* starter = engine::GameObject::Create("DialogueTestStarter");
            auto& start = starter->AddComponent<DialogueTestStarter>();
            start.language = *args.dialogueTest;
            start.dataFolder = data;
            engine::GameObject::DontDestroyOnLoad(starter);
        }
        if (args.perfOverlay)
            engine::GameObject::DontDestroyOnLoad(PerfOverlay::Create().gameObject()->parent());

        if (playsJourney) {
            // A journey is played at a fixed 60 frames a second whatever the screen's pace, so it
            // plays the same every time.
            while (loop.running() && !journey.done() && (!args.frames || journey.frame() + 1 < *args.frames))
                loop.Step(1.0f / 60.0f);
        } else if (const std::optional<int> frames =
                       args.frames ? args.frames : (window.offscreen() ? std::optional<int>(120) : std::nullopt)) {
            for (int i = 0; i < *frames && loop.running(); ++i) loop.Step(1.0f / 60.0f);
        } else {
            loop.Run(0);  // the window paces the frames
        }
        if (!args.screenshot.empty()) {
            std::string why;
            if (!engine::ScreenCapture::CaptureScreenshot(args.screenshot, &why)) {
                std::cerr << "screenshot failed: " << why << '\n';
                StopServices();
                return EXIT_FAILURE;
            }
        }
        StopServices();
        if (!GameBootstrap::Failure().empty()) {
            std::cerr << "cardshop: " << GameBootstrap::Failure() << '\n';
            return EXIT_FAILURE;
        }
        if (playsJourney) {
            if (!journey.failure().empty()) {
                std::cerr << "cardshop: journey failed: " << journey.failure() << '\n';
                return EXIT_FAILURE;
            }
            if (!journey.done() && loop.running()) {
                std::cerr << "cardshop: the journey was not over after " << *args.frames << " frames\n";
                return EXIT_FAILURE;
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "cardshop: " << e.what() << '\n';
        engine::HttpClient::Shutdown();
        PublisherServiceHost::Stop();
        return EXIT_FAILURE;
    }
    std::cout << engine::Application::productName() << " " << engine::Application::version() << " stopped cleanly\n";
    return EXIT_SUCCESS;
}
