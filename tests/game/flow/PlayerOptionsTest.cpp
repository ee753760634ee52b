/*
 * Checks how player options get their defaults, are stored, are applied to the engine and the
 * game, and are kept within what the display offers. OptionsFixture adds a PlayerOptionsManager
 * over a temporary preferences folder and wires the audio mixer so that volume changes can be read
 * back. Values normally go from SetOption() to their target at once and reach the file through
 * SavePrefs(). Preferences are also held in memory, so tests call ResetForTests() to force the
 * next read to come from the file.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/ColourblindManager.h"
#include "game/core/LocalisationUtility.h"
#include "game/flow/PlayerOptionsManager.h"
#include "game/room/AudioCatalogue.h"
#include "game/room/AudioManager.h"
#include "support/TempFolder.h"
#include "tests/game/ui/UiSceneFixture.h"

namespace {

using Option = PlayerOptionsManager::PlayerOption;
using Resolution = PlayerOptionsManager::Resolution;

// A scene with the options manager over a preferences store of its own.
struct OptionsFixture : UiSceneFixture {
    testsupport::TempFolder home;
    PlayerOptionsManager* options = nullptr;
    ColourblindManager* colourblind = nullptr;

    void SetUp() override {
        UiSceneFixture::SetUp();
        engine::Application::SetPersistentDataPath(home.path());
        engine::PlayerPrefs::ResetForTests();
        AudioCatalogue::ResetForTests();
        LocalisationUtility::SetLanguage(LocalisationUtility::Language::English);
        auto* audio = managers->GetComponent<AudioManager>();
        // Gives the audio manager the master group, so a change to the volume option reaches the
        // mixer value that Master() reads.
        audio->masterMixerGroup = AudioCatalogue::Mixer()->master();
        options = &managers->AddComponent<PlayerOptionsManager>();
        colourblind = &managers->AddComponent<ColourblindManager>();
    }
    void TearDown() override {
        engine::PlayerPrefs::ResetForTests();
        LocalisationUtility::SetLanguage(LocalisationUtility::Language::English);
        UiSceneFixture::TearDown();
    }
    // Reads the level from the mixer itself. If the parameter is absent the inner check fails and
    // 0 is returned, so the caller goes on.
    static float Master() {
        float value = 0.0f;
        EXPECT_TRUE(AudioCatalogue::Mixer()->GetFloat("MasterVolume", value));
        return value;
    }
};

}  // namespace

TEST_F(OptionsFixture, AnEmptyStoreGivesTheTwelveDefaultsInTableOrderAndStoresNothingUntilSaved) {
    Begin();
    // Copied into a vector because comparing vectors checks the order of the entries as well as
    // their values.
    std::vector<std::pair<Option, std::int32_t>> table(options->GetOptions().begin(), options->GetOptions().end());
    EXPECT_EQ(table, (std::vector<std::pair<Option, std::int32_t>>{
                         {Option::StickSensitivity, 5}, {Option::MasterVolume, 5},     {Option::SFXVolume, 5},
                         {Option::MusicVolume, 5},      {Option::CameraMovement, 1},   {Option::ScreenResolution, 2},
                         {Option::TextSpeed, 1},        {Option::FullScreen, 0},       {Option::Vsync, 1},
                         {Option::Language, 0},         {Option::ColourblindMode, 0},  {Option::SelectedLanguage, 0}}));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("MasterVolume"));
    EXPECT_FALSE(engine::File::Exists(engine::PlayerPrefs::FilePath()));

    options->SetOption(Option::MusicVolume, 2);
    ASSERT_TRUE(options->SavePrefs());
    // Throws away the values in memory; without this the loop below could pass on values that
    // never reached the file.
    engine::PlayerPrefs::ResetForTests();  // what the next scene reads from the file
    // Every option is checked, not just the changed one, since saving must also write the
    // untouched defaults. The fallback of -1 equals none of the expected values, so an absent key
    // shows up.
    for (const auto& [option, value] : table)
        EXPECT_EQ(engine::PlayerPrefs::GetInt(EnumName(option), -1), option == Option::MusicVolume ? 2 : value)
            << EnumName(option);
}

TEST_F(OptionsFixture, StoredValuesAreAppliedAtSceneStartBeforeAnyScreenIsDrawn) {
    engine::PlayerPrefs::SetInt("Language", 3);
    engine::PlayerPrefs::SetInt("MasterVolume", 0);
    engine::PlayerPrefs::SetInt("Vsync", 0);
    engine::PlayerPrefs::SetInt("ColourblindMode", 1);
    engine::PlayerPrefs::SetInt("StickSensitivity", 8);
    engine::PlayerPrefs::SetInt("CameraMovement", 0);
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::ResetForTests();
    // Starts away from the expected 60, so the scene start has to be what sets it.
    engine::QualitySettings::targetFrameRate = 30;
    game.Start();  // the scene's first pass, no frame yet
    EXPECT_EQ(LocalisationUtility::GetLanguage(), LocalisationUtility::Language::Russian);
    EXPECT_EQ(Master(), AudioManager::kSilence) << "0 silences the master group";
    EXPECT_EQ(engine::QualitySettings::vSyncCount, 0);
    EXPECT_EQ(engine::QualitySettings::targetFrameRate, 60);
    EXPECT_TRUE(colourblind->ColourblindMode());
    EXPECT_EQ(cursor->currentLeftStickMultiplier, 8);
    EXPECT_FALSE(cursor->cameraMovement);
    EXPECT_EQ(options->GetOption(Option::SFXVolume), 5) << "a missing entry keeps its default";

    options->SetOption(Option::MasterVolume, 5);
    EXPECT_EQ(Master(), AudioManager::MasterLevel(5, managers->GetComponent<AudioManager>()->defaultMasterVolume));
    // The value is still returned by GetOption(), so code reading this option cannot count on it
    // being in range.
    options->SetOption(Option::TextSpeed, 7);  // out of range: changes nothing, kept as given
    EXPECT_EQ(options->GetOption(Option::TextSpeed), 7);
    try {
        // The table above has twelve options, and 12 has no case among them, so setting it throws
        // instead of being stored.
        options->SetOption(static_cast<Option>(12), 1);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "12 Type not handled");
    }
}

TEST_F(OptionsFixture, TheOfferedResolutionsFollowTheDisplayAndAnIndexIsKeptWithinThem) {
    // Display width, resolutions offered, what the default index (2) picks.
    const std::tuple<int, std::size_t, std::optional<Resolution>> cases[] = {
        {1600, 4, Resolution{1366, 768}},
        {1280, 2, Resolution{1280, 720}},  // the default index lies past the list
        {1000, 0, std::nullopt},           // narrower than every offered size
        {3840, 8, Resolution{1366, 768}},
    };
    for (const auto& [width, offered, picked] : cases) {
        // The height follows from a 16:9 shape in whole numbers: 1600 gives 900, and 1000 gives
        // 562.
        engine::Screen::EngineSetDisplaySize(width, width * 9 / 16);
        // Called again directly, because this is where the list of sizes is rebuilt for the new
        // display.
        options->Awake();
        EXPECT_EQ(options->possibleResolutions.size(), offered) << width;
        // The index is held to the list: at width 1280 only two sizes are offered, so index 2
        // picks the last one, 1280 x 720. With an empty list the result is null.
        const Resolution* at = options->ResolutionAt(options->GetOption(Option::ScreenResolution));
        EXPECT_EQ(at ? std::optional<Resolution>(*at) : std::nullopt, picked) << width;
        // A negative index picks the first size. An empty list is left out because its null result
        // must not be read through.
        if (offered) EXPECT_EQ(*options->ResolutionAt(-3), options->possibleResolutions.front()) << width;
    }
    engine::Screen::EngineSetDisplaySize(1600, 900);
    options->Awake();
    // The display's own size is offered too, so the upper bound is inclusive.
    EXPECT_EQ(options->possibleResolutions.back(), (Resolution{1600, 900}));
}

TEST_F(OptionsFixture, AStoreThatCannotBeWrittenIsReported) {
    Begin();
    // A plain file stands where the path needs a folder, so the folder below it cannot be made and
    // the save has to fail.
    engine::File::WriteAllText(home / "prefs-folder", "a file");
    engine::Application::SetPersistentDataPath(home / "prefs-folder/inside");
    engine::PlayerPrefs::ResetForTests();
    EXPECT_FALSE(options->SavePrefs());
}

TEST_F(OptionsFixture, AWindowTakesTheChosenSizeAndModeOnlyWhenTheyChange) {
    std::vector<std::tuple<int, int, bool>> requests;
    engine::Screen::EngineSetDisplaySize(1920, 1080);
    // Records each request and reports it back as the screen's new state, which lets the manager
    // see that a repeated choice changes nothing. It refers to a local list, so it is removed at
    // the end.
    engine::Screen::EngineSetModeHandler([&](int w, int h, bool full) {
        requests.emplace_back(w, h, full);
        engine::Screen::EngineSetSize(w, h);
        engine::Screen::EngineSetFullScreenFlag(full);
    });
    Begin();
    EXPECT_EQ(requests, (std::vector<std::tuple<int, int, bool>>{{1366, 768, false}})) << "the default: 1366 x 768";
    // Five settings are in play but only three requests result: the start, the first change to
    // 1280 x 720 and the switch to full screen. The repeated size and the size chosen in full
    // screen ask for nothing.
    options->SetOption(Option::ScreenResolution, 1);
    options->SetOption(Option::ScreenResolution, 1);
    options->SetOption(Option::FullScreen, 1);
    options->SetOption(Option::ScreenResolution, 4);  // full screen keeps the display's size
    EXPECT_EQ(requests, (std::vector<std::tuple<int, int, bool>>{
                            {1366, 768, false}, {1280, 720, false}, {1280, 720, true}}));
    engine::Screen::EngineSetModeHandler(nullptr);
}
