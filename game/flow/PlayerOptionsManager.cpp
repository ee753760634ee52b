/*
 * Keeps the player's options as a table of integers and applies each one to the system it
 * controls. Awake fills the table with defaults, lays the saved values over them and applies the
 * result, and that order matters because loading visits only keys already present. Later changes
 * come through SetOption, which records the value and acts on it at once. Storing is a separate
 * step, SavePrefs, so a change lasts beyond the session only after that call.
 */
#include "game/flow/PlayerOptionsManager.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/core/ExecutionOrder.h"
#include "engine/core/Log.h"
#include "engine/input/Cursor.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/storage/IOException.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/core/GameObject.h"
#include "game/core/ColourblindManager.h"
#include "game/flow/ApplyOptionsButton.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/LocalisedTextUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/DialogueUI.h"
#include "game/room/AudioManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/ScreenSizeUtility.h"

namespace {
// After the audio manager has taken over the process-wide instance, before the boot objects.
const bool kOrderRegistered = [] {
    engine::ExecutionOrder::Set<PlayerOptionsManager>(5000);
    return true;
}();

using Option = PlayerOptionsManager::PlayerOption;

// EnumName indexes this list by the enum's number, so the order must match the enum. The names are
// also the storage keys: renaming one leaves its saved value unread and the option at its default.
constexpr std::array<const char*, 12> kNames = {
    "StickSensitivity", "MasterVolume", "SFXVolume", "MusicVolume",   "CameraMovement",  "ScreenResolution",
    "FullScreen",       "Vsync",        "TextSpeed", "Language",      "ColourblindMode", "SelectedLanguage"};

// The defaults, in the order they go into the table.
constexpr std::pair<Option, std::int32_t> kDefaults[] = {
    {Option::StickSensitivity, 5}, {Option::MasterVolume, 5},     {Option::SFXVolume, 5},
    {Option::MusicVolume, 5},      {Option::CameraMovement, 1},   {Option::ScreenResolution, 2},
    {Option::TextSpeed, 1},        {Option::FullScreen, 0},       {Option::Vsync, 1},
    {Option::Language, 0},         {Option::ColourblindMode, 0},  {Option::SelectedLanguage, 0},
};
}  // namespace

std::string EnumName(PlayerOptionsManager::PlayerOption value) {
    const auto i = static_cast<std::size_t>(value);
    // A value outside the list gives its number as text. A negative one becomes a huge index in
    // the cast and ends up here too.
    return i < kNames.size() ? kNames[i] : std::to_string(static_cast<std::int32_t>(value));
}

const std::vector<PlayerOptionsManager::Resolution>& PlayerOptionsManager::OfferedResolutions() {
    static const std::vector<Resolution> offered = {{1024, 576},  {1280, 720},  {1366, 768},  {1600, 900},
                                                    {1920, 1080}, {2048, 1152}, {2560, 1440}, {3840, 2160}};
    return offered;
}

void PlayerOptionsManager::Awake() {
    cursorManager = ManagerUtility::FindManager<CursorManager>();
    resolutions = OfferedResolutions();
    possibleResolutions.clear();
    for (const Resolution& r : resolutions)
        if (r.width <= engine::Screen::mainDisplayWidth()) possibleResolutions.push_back(r);
    SetUpDefaultValues();
    GetSavedPrefs();
    SetAllOptions();
    // Inactive apply buttons are included, since the options page may be closed at this point.
    for (ApplyOptionsButton* apply : engine::GameObject::FindObjectsOfType<ApplyOptionsButton>(true)) apply->SetManager(this);
}

std::int32_t PlayerOptionsManager::GetOption(PlayerOption option) const {
    // The table wins. The defaults answer for an option it lacks, for instance before Awake has
    // filled it.
    if (const auto found = options.find(option); found != options.end()) return found->second;
    for (const auto& [key, value] : kDefaults)
        if (key == option) return value;
    throw std::runtime_error(EnumName(option) + " Type not handled");
}

void PlayerOptionsManager::SetUpDefaultValues() {
    options.clear();
    for (const auto& [option, value] : kDefaults) options.emplace(option, value);
}

void PlayerOptionsManager::GetSavedPrefs() {
    for (auto& [option, value] : options) {
        // kMissing stands for "nothing stored", so an option that was never saved keeps its
        // default.
        const std::int32_t stored = engine::PlayerPrefs::GetInt(EnumName(option), kMissing);
        if (stored != kMissing) value = stored;
    }
}

void PlayerOptionsManager::SetAllOptions() {
    const Options current = options;  // applying may not change the walk
    for (const auto& [option, value] : current) SetOption(option, value);
}

AudioManager* PlayerOptionsManager::Audio() const { return ManagerUtility::FindManager<AudioManager>(); }

void PlayerOptionsManager::SetOption(PlayerOption option, std::int32_t value) {
    // Checked before the write, so an unknown option never enters the table. The unsigned cast
    // catches negative values as well.
    if (static_cast<std::uint32_t>(option) >= kNames.size())
        throw std::runtime_error(EnumName(option) + " Type not handled");
    // Stored before it is applied, because the screen case reads its settings back through
    // GetOption.
    options[option] = value;
    switch (option) {
        case Option::StickSensitivity:
            if (CursorManager* cursor = cursorManager.Get()) cursor->SetCurrentLeftStickMultiplier(value);
            break;
        case Option::MasterVolume:
            if (AudioManager* audio = Audio()) audio->SetMasterVolume(value);
            break;
        case Option::SFXVolume:
            if (AudioManager* audio = Audio()) audio->SetUnmutedSfxVolume(value);
            break;
        case Option::MusicVolume:
            if (AudioManager* audio = Audio()) audio->SetMusicVolume(value);
            break;
        case Option::CameraMovement:
            // 1 keeps the cursor's camera movement, 0 holds the camera still.
            if (CursorManager* cursor = cursorManager.Get()) cursor->SetCameraMovement(value == 1);
            break;
        // Size and full screen are applied together from the table. When all options are applied
        // in turn, the first of the two already sets the final mode and the second finds nothing
        // left to change.
        case Option::ScreenResolution:
        case Option::FullScreen:
            RefreshScreen();
            ApplyWindowMode();
            break;
        case Option::Vsync:
            engine::QualitySettings::targetFrameRate = 60;
            // Any value other than 0 turns vertical sync on.
            engine::QualitySettings::vSyncCount = value != 0 ? 1 : 0;
            break;
        case Option::TextSpeed:
            // The value indexes kTextSpeeds, so one outside 0 to 2 is stored but leaves the
            // dialogue speed alone.
            if (value >= 0 && value <= 2)
                if (DialogueUI* dialogue = ManagerUtility::FindManager<DialogueUI>())
                    dialogue->SetTextSpeedRegular(kTextSpeeds[value]);
            break;
        case Option::Language: {
            // The language is compared before and after the call, so the labels are redone only if
            // it really changed. Applying the same language again costs no refresh.
            const auto before = LocalisationUtility::GetLanguage();
            LocalisationUtility::SetLanguage(static_cast<LocalisationUtility::Language>(value));
            if (DialogueRunner* runner = ManagerUtility::FindManager<DialogueRunner>()) runner->SetLanguage(value);
            // The scene's own labels follow a change made while it runs.
            if (LocalisationUtility::GetLanguage() != before)
                if (LocalisedTextUtility* labels = ManagerUtility::FindManager<LocalisedTextUtility>())
                    labels->LocalisationChanged();
            break;
        }
        case Option::ColourblindMode:
            if (ColourblindManager* colourblind = ManagerUtility::FindManager<ColourblindManager>())
                colourblind->SetColourblindMode(value == 1);
            break;
        case Option::SelectedLanguage:
            // Nothing to apply: this option is only remembered.
            break;
    }
}

bool PlayerOptionsManager::SavePrefs() {
    for (const auto& [option, value] : options) engine::PlayerPrefs::SetInt(EnumName(option), value);
    // A failed write is logged and reported as false. The options stay in force for this session.
    try {
        engine::PlayerPrefs::Save();
        return true;
    } catch (const engine::IOException& e) {
        engine::Log::Warning(std::string("The options were not stored: ") + e.what());
        return false;
    }
}

const PlayerOptionsManager::Resolution* PlayerOptionsManager::ResolutionAt(std::int32_t index) const {
    // Null means the display is narrower than every offered size, below 1024.
    if (possibleResolutions.empty()) return nullptr;
    const auto last = static_cast<std::int32_t>(possibleResolutions.size()) - 1;
    // An index past the end takes the largest size that fits. The default of 2 on a display 1280
    // wide, which offers only two sizes, becomes 1. The pointer refers into possibleResolutions
    // and holds only while that list is unchanged.
    return &possibleResolutions[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

void PlayerOptionsManager::ApplyWindowMode() {
    // Only a window can change its size; with none the screen keeps the size it was given.
    if (!engine::Screen::HasModeHandler()) return;
    const Resolution* wanted = ResolutionAt(GetOption(Option::ScreenResolution));
    const bool fullScreen = GetOption(Option::FullScreen) == 1;
    // With no offered size the present one is kept, so only the full-screen setting can change.
    const int width = wanted ? wanted->width : engine::Screen::width();
    const int height = wanted ? wanted->height : engine::Screen::height();
    // Skips the mode change when nothing would differ. In full screen the size is not compared, so
    // a new size chosen there takes effect once the game returns to a window.
    if (fullScreen == engine::Screen::fullScreen() && (fullScreen || (width == engine::Screen::width() &&
                                                                      height == engine::Screen::height())))
        return;
    engine::Screen::SetResolution(width, height, fullScreen);
}

void PlayerOptionsManager::RefreshScreen() {
    ScreenSizeUtility::SetScreenSize();
    engine::Cursor::SetVisible(false);
}
