#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/EnumHelper.h"
#include "game/core/OrderedMap.h"

class CursorManager;
class AudioManager;

// The player's twelve options: the defaults, overlaid with what the preferences store holds, and
// applied to the scene's managers. Every scene that shows or needs them has one under its root;
// the table lives in that scene's manager and reaches the next scene only through the store.
class PlayerOptionsManager : public engine::Component {
public:
    // The preferences key of each option is its name exactly as written.
    enum class PlayerOption : std::int32_t {
        StickSensitivity = 0,
        MasterVolume = 1,
        SFXVolume = 2,
        MusicVolume = 3,
        CameraMovement = 4,
        ScreenResolution = 5,
        FullScreen = 6,
        Vsync = 7,
        TextSpeed = 8,
        Language = 9,
        ColourblindMode = 10,
        SelectedLanguage = 11,
    };
    struct Resolution {
        std::int32_t width = 0;
        std::int32_t height = 0;
        friend bool operator==(const Resolution&, const Resolution&) = default;
    };
    // Option to value, in the order the defaults are put in (which is the order of reading,
    // applying and storing).
    using Options = OrderedMap<PlayerOption, std::int32_t>;

    // The answer of the store for a missing entry; this value itself can never be stored.
    static constexpr std::int32_t kMissing = INT32_MIN;
    // The per-character reveal delays of the three text speeds (-1: whole lines at once).
    static constexpr float kTextSpeeds[] = {0.025f, 0.015f, -1.0f};

    std::vector<Resolution> resolutions;
    // The offered resolutions no wider than the main display.
    std::vector<Resolution> possibleResolutions;
    engine::Ref<CursorManager> cursorManager;

    // Scene start, in the scene's first pass: every option is read and applied before any
    // component's second pass looks at them (the logos read the language choice there).
    void Awake() override;

    const Options& GetOptions() const { return options; }
    void SetOptions(Options value) { options = std::move(value); }
    // The option's value in the table (its default when it was never set).
    std::int32_t GetOption(PlayerOption option) const;

    void SetUpDefaultValues();
    void GetSavedPrefs();
    void SetAllOptions();
    // Puts the value into the table and applies it; an option outside the twelve is an error.
    void SetOption(PlayerOption option, std::int32_t value);
    // Writes every option to the preferences store and the store to its file; false (with the
    // reason logged) when the file could not be written.
    bool SavePrefs();
    // The offered resolution an index picks: the index is kept within the list, and a display
    // narrower than every offered resolution offers none.
    const Resolution* ResolutionAt(std::int32_t index) const;
    // Refreshes the cached screen size and hides the system pointer.
    static void RefreshScreen();

    static const std::vector<Resolution>& OfferedResolutions();

private:
    void ApplyWindowMode();
    AudioManager* Audio() const;

    Options options;
};

std::string EnumName(PlayerOptionsManager::PlayerOption value);
GAME_ENUM_COUNT(PlayerOptionsManager::PlayerOption, 12);
