/*
 * Builds a small pause menu by hand and drives it through PauseManager: opening, page switches,
 * the back button, options with and without an apply button, resetting and closing. PauseFixture
 * owns the pages and a temporary preferences folder, while RecordingHooks notes the calls the
 * manager makes to the scene so that their order can be compared. SetUp only wires objects; a test
 * adds hooks or sets the scene type and then calls Begin(). The language and the preferences are
 * static state, so TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ControllerActions.h"
#include "engine/render/QualitySettings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/assets/Assets.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/TextAccessor.h"
#include "game/core/PauseManager.h"
#include "game/core/SaveUtility.h"
#include "game/core/SceneSwitcherBehaviour.h"
#include "game/flow/ApplyOptionsButton.h"
#include "game/flow/OptionMenuElementHandler.h"
#include "game/flow/PauseMenuHooks.h"
#include "game/flow/PlayerOptionsManager.h"
#include "game/ui/PauseMenuButton.h"
#include "qblib/QBCore.h"
#include "support/SaveSlotSamples.h"
#include "support/TempFolder.h"
#include "tests/game/ui/UiSceneFixture.h"

namespace {

using Page = PauseManager::PauseMenuStateType;
using Button = PauseManager::PauseButtonType;
using Option = PlayerOptionsManager::PlayerOption;

// The scene's side of the menu, written down.
struct RecordingHooks : engine::Component, PauseManager::SceneHooks {
    // Holds the calls in the order they arrive. Tests compare the whole list, so an extra or
    // swapped call fails just as an absent one does.
    std::vector<std::string> calls;
    // Answers every PressingBack() query until it is cleared, so a test lowers it after one step;
    // otherwise the next step could go back once more.
    bool back = false;
    void PauseMenuOpening() override { calls.push_back("opening"); }
    void PauseMenuClosing() override { calls.push_back("closing"); }
    void PauseMenuClosed() override { calls.push_back("closed"); }
    void ResumeScene() override { calls.push_back("resume scene"); }
    void LeavingForMainMenu() override { calls.push_back("leaving"); }
    void ReturnIslandToShop() override { calls.push_back("island to shop"); }
    void OpenSetOrderScreen() override { calls.push_back("set order"); }
    void SaveOptions() override { calls.push_back("save options"); }
    void ResetOptionsKeepingLanguage() override { calls.push_back("reset options"); }
    void TakeControllerFocus() override { calls.push_back("take focus"); }
    void ReturnControllerFocus() override { calls.push_back("return focus"); }
    bool ControllerEnablingThisFrame() const override { return false; }
    void UseMenuControllerScheme() override { calls.push_back("menu scheme"); }
    bool PressingBack() const override { return back; }
};

// A menu of four pages (main, options, video with an apply button, quit confirmation) over a
// preferences store of its own.
struct PauseFixture : UiSceneFixture {
    testsupport::TempFolder home;
    PauseManager* pause = nullptr;
    PlayerOptionsManager* options = nullptr;
    ApplyOptionsButton* apply = nullptr;
    OptionMenuElementHandler* vsync = nullptr;
    OptionMenuElementHandler* language = nullptr;
    MwButtons::PauseMenuButton* backButton = nullptr;
    MwButtons::PauseMenuButton* mobileOnlyHidden = nullptr;
    engine::GameObject* reorderButton = nullptr;

    void SetUp() override {
        UiSceneFixture::SetUp();
        // The path and the reset come before the managers are added, so the options start from an
        // empty store in this fixture's own folder.
        engine::Application::SetPersistentDataPath(home.path());
        engine::PlayerPrefs::ResetForTests();
        engine::Assets::SetRoot(CARDSHOP_DATA_DIR);
        // The game's own texts are loaded because a later check reads the language row's
        // translated text.
        LocalisationUtility::Initialize(TextAccessor::LoadFromData()->localisation);
        pause = &managers->AddComponent<PauseManager>();
        options = &managers->AddComponent<PlayerOptionsManager>();
        auto& screen = game.Spawn("PauseScreen");
        screen.AddComponent<engine::RectTransform>();
        pause->pauseScreenParent = &screen;
        pause->pauseTitle = &game.SpawnChild(screen, "Title").AddComponent<engine::Text>();
        // Registers a page together with the button type that back stands for on it, so the entry
        // decides where back leads: VideoOptions carries Options, and Options carries Main. The
        // object is returned so that rows can be hung below it.
        const auto page = [&](Page type, Button back, const char* title) {
            auto& go = game.SpawnChild(screen, std::string("Page ") + EnumName(type));
            pause->states.push_back({type, &go, back, title});
            return &go;
        };
        page(Page::Main, Button::Resume, "Paused");
        page(Page::Options, Button::Main, "Options");
        engine::GameObject* video = page(Page::VideoOptions, Button::Options, "Screen");
        page(Page::ConfirmQuit, Button::Main, "Quit to the main menu?");
        auto& applyObject = game.SpawnChild(*video, "Apply");
        applyObject.AddComponent<engine::RectTransform>();
        apply = &applyObject.AddComponent<ApplyOptionsButton>();
        apply->canBeSelected = true;
        // A range of 0 to 1 makes an on/off row, and the apply button makes its change wait. The
        // language row has a range of 0 to 5 and no apply button, so its steps take effect at
        // once.
        vsync = &Element(*video, Option::Vsync, 0, 1, apply);
        language = &Element(*video, Option::Language, 0, 5, nullptr);
        auto& back = game.SpawnChild(screen, "Back");
        back.AddComponent<engine::RectTransform>();
        backButton = &back.AddComponent<MwButtons::PauseMenuButton>();
        backButton->canBeSelected = true;
        pause->backButton = &back;
        auto& mobile = game.SpawnChild(screen, "DesktopOnly");
        mobile.AddComponent<engine::RectTransform>();
        mobileOnlyHidden = &mobile.AddComponent<MwButtons::PauseMenuButton>();
        mobileOnlyHidden->disableOnMobile = true;
        reorderButton = &game.SpawnChild(screen, "ReorderSets");
        pause->reorderSetsButton = reorderButton;
        // Hidden from the start, so that its being active after StartPauseMenu() is the manager's
        // doing.
        screen.SetActive(false);
    }
    // Builds one option row: a value object with its text on a child, a tick image, and a toggle
    // object only when the range ends at 1. The returned reference belongs to a component of the
    // scene, so it must not be used after the scene is gone.
    OptionMenuElementHandler& Element(engine::GameObject& parent, Option option, int min, int max,
                                      ApplyOptionsButton* applyButton) {
        auto& row = game.SpawnChild(parent, EnumName(option));
        row.AddComponent<engine::RectTransform>();
        auto& element = row.AddComponent<OptionMenuElementHandler>();
        element.optionKey = option;
        element.minValue = min;
        element.maxValue = max;
        element.applyButton = applyButton;
        auto& value = game.SpawnChild(row, "Value");
        game.SpawnChild(value, "Text").AddComponent<engine::Text>();
        element.valueUi = &value;
        auto& tick = game.SpawnChild(row, "Tick");
        element.tick = &tick.AddComponent<engine::Image>();
        if (max == 1) element.toggleButton = &game.SpawnChild(row, "Toggle");
        return element;
    }
    void TearDown() override {
        engine::PlayerPrefs::ResetForTests();
        // The language is static; left changed, it would reach the tests that run after this one.
        LocalisationUtility::SetLanguage(LocalisationUtility::Language::English);
        UiSceneFixture::TearDown();
    }
    // The current page is a pointer that may be null, in which case "none" is returned instead of
    // reading through it.
    std::string Shown() const { return pause->CurrentState() ? EnumName(pause->CurrentState()->stateType) : "none"; }
};

}  // namespace

TEST_F(PauseFixture, BackActsAsThePagesOwnBackTypeAndTheSharedBackButtonFollowsThePage) {
    auto& hooks = managers->AddComponent<RecordingHooks>();
    Begin();
    pause->StartPauseMenu();
    EXPECT_TRUE(pause->paused);
    EXPECT_TRUE(pause->pauseScreenParent->activeSelf());
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"opening", "menu scheme", "take focus"}));
    EXPECT_EQ(pause->pauseTitle->text(), "Paused");

    // The quit button does not leave directly but opens the confirmation page, whose own back type
    // is Main.
    pause->SelectPauseButton(Button::QuitToMenu);
    EXPECT_EQ(Shown(), "ConfirmQuit");
    hooks.back = true;  // back on the confirmation returns to the main page, not to the game
    // Back is read during a frame, so the flag has to be up before the step and down before any
    // further one.
    game.Step();
    hooks.back = false;
    EXPECT_EQ(Shown(), "Main");
    EXPECT_TRUE(pause->paused);

    pause->SwitchState(Page::VideoOptions);
    // The same button object is pressed twice and leads to two different pages, because its
    // meaning comes from the page shown: first Options, then Main.
    backButton->Select();
    EXPECT_EQ(Shown(), "Options");
    backButton->Select();
    EXPECT_EQ(Shown(), "Main");

    // Drops the calls made while opening, so the next comparison sees only what resuming does.
    hooks.calls.clear();
    backButton->Select();  // on the main page: Resume, which in the shop is the shop's own unpause
    EXPECT_EQ(hooks.calls, std::vector<std::string>{"resume scene"});
    // Resume only told the scene, so closing is a separate call here, made as the scene would make
    // it.
    pause->ClosePauseMenu();
    EXPECT_FALSE(pause->paused);
    EXPECT_FALSE(pause->pauseScreenParent->activeSelf());
    // The options are saved after the closing starts and before it is reported done; controller
    // focus goes back last.
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"resume scene", "closing", "save options", "closed", "return focus"}));
}

TEST_F(PauseFixture, AChangeBehindApplyWaitsForItAndApplyAppliesTheSameValuesAgain) {
    Begin();
    pause->StartPauseMenu();
    pause->SwitchState(Page::VideoOptions);
    game.Step();
    // The starting value must be 1, since every later check of this option reads a change away
    // from it.
    ASSERT_EQ(engine::QualitySettings::vSyncCount, 1);
    EXPECT_TRUE(vsync->canBeSelected) << "an on/off option is chosen as a whole";
    EXPECT_TRUE(vsync->tick->gameObject()->activeSelf());
    // Selecting turns the waiting value from 1 to 0; neither the engine setting nor the stored
    // option moves yet.
    vsync->Select();
    EXPECT_FALSE(vsync->tick->gameObject()->activeSelf()) << "the tick shows the waiting value";
    EXPECT_EQ(engine::QualitySettings::vSyncCount, 1) << "nothing changes before Apply";
    EXPECT_EQ(options->GetOption(Option::Vsync), 1);
    apply->Select();
    EXPECT_EQ(engine::QualitySettings::vSyncCount, 0);
    // Put back to 1 by hand, because otherwise the setting would already be 0 and the second Apply
    // could do nothing unnoticed.
    engine::QualitySettings::vSyncCount = 1;
    apply->Select();
    EXPECT_EQ(engine::QualitySettings::vSyncCount, 0) << "the values stay waiting: a second Apply applies them again";

    // Without an apply button a step applies at once; the range holds it.
    EXPECT_FALSE(language->canBeSelected) << "its arrows change it";
    // Already at the minimum of 0, so a step down must leave it there.
    language->IncrementValue(false);
    EXPECT_EQ(options->GetOption(Option::Language), 0);
    language->IncrementValue(true);
    EXPECT_EQ(options->GetOption(Option::Language), 1);
    EXPECT_EQ(LocalisationUtility::GetLanguage(), LocalisationUtility::Language::French);
    EXPECT_FALSE(pause->needToRestartScene) << "only the main menu reloads for a language";
    // Four of the seven steps take the option from 1 to 5; the other three press against the
    // maximum.
    for (int i = 0; i < 7; ++i) language->IncrementValue(true);
    EXPECT_EQ(options->GetOption(Option::Language), 5);
    EXPECT_EQ(language->ShownText(), "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E") << "the page follows the new language at once";
}

TEST_F(PauseFixture, ResettingKeepsTheChosenLanguageMarksItChosenStoresItAndReloadsTheMainMenu) {
    // The PauseMenuHooks component takes the recorder's place here, so the reset and the storing
    // are really carried out.
    managers->AddComponent<PauseMenuHooks>();
    QBCore::ResetBaseData();
    SceneSwitcherBehaviour::ResetSingletonForTests();
    std::vector<std::string> loads;
    // The scene's builder only notes that it ran, which lets the reloads be counted. It holds a
    // reference to the local list, so the registry is cleared before the test ends.
    engine::SceneManager::RegisterScene("mainMenu", [&](engine::Scene&) { loads.push_back("mainMenu"); });
    SceneUtility::currentScene = SceneUtility::Scene::MainMenu;
    Begin();
    // Each value differs from what is expected later or from its default: the volume must go from
    // 2 back to 5, the chosen mark from 0 to 1, while the language stays at 4.
    options->SetOption(Option::Language, 4);
    options->SetOption(Option::MasterVolume, 2);
    options->SetOption(Option::SelectedLanguage, 0);
    pause->StartPauseMenu();
    pause->SelectPauseButton(Button::ResetOptions);
    EXPECT_EQ(options->GetOption(Option::Language), 4);
    EXPECT_EQ(options->GetOption(Option::SelectedLanguage), 1);
    EXPECT_EQ(options->GetOption(Option::MasterVolume), 5);
    // Read from the preferences rather than from the manager, and without any SavePrefs() call in
    // the test: the reset itself has to store the values.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Language"), 4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SelectedLanguage"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MasterVolume"), 5);
    EXPECT_TRUE(pause->needToRestartScene);
    pause->SwitchState(Page::Options);  // a page switch with a reload pending does not reload twice
    // Several frames give a second reload time to happen, so one entry in the list means exactly
    // one load.
    game.Step(3);
    EXPECT_EQ(loads, std::vector<std::string>{"mainMenu"});
    engine::SceneManager::ClearRegistry();
}

TEST_F(PauseFixture, TheSetOrderButtonShowsOnlyWhenASlotHasASetOrderWithASet) {
    SceneUtility::currentScene = SceneUtility::Scene::MainMenu;
    Begin();
    pause->StartPauseMenu();
    EXPECT_FALSE(reorderButton->activeSelf()) << "no save file";
    auto slot = std::make_shared<SaveUtility::SaveData>();
    // The second slot is used, so the button cannot depend on the first slot alone.
    slot->saveSlotIndex = 1;
    slot->gameTurn = 4;
    // An empty order is not the same as an absent one: the optional has a value but lists no set,
    // and that must still hide the button.
    slot->setOrder = std::vector<std::int32_t>{};
    ASSERT_TRUE(SaveUtility::SaveGame(slot));
    // The page switch makes the menu look at the save file again after it was written.
    pause->SwitchState(Page::Options);
    EXPECT_FALSE(reorderButton->activeSelf()) << "a set order without a set";
    slot->setOrder = std::vector<std::int32_t>{2, 1};
    ASSERT_TRUE(SaveUtility::SaveGame(slot));
    pause->SwitchState(Page::Main);
    EXPECT_TRUE(reorderButton->activeSelf());
    SceneUtility::currentScene = SceneUtility::Scene::ZedoRoda;
    // The file still holds an order with two sets. Hiding the button by hand first means the
    // switch would have to show it again for the check to fail.
    reorderButton->SetActive(false);
    pause->SwitchState(Page::Options);
    EXPECT_FALSE(reorderButton->activeSelf()) << "the shop's menu has no set order";
}

TEST_F(PauseFixture, ButtonsMarkedForDesktopsHideOnATouchDeviceAndUnhandledCasesAreErrors) {
    Begin();
    pause->StartPauseMenu();
    // The two buttons are built alike under the same parent; disableOnMobile is the difference
    // that hides this one.
    EXPECT_FALSE(mobileOnlyHidden->gameObject()->activeSelf());
    EXPECT_TRUE(backButton->gameObject()->activeSelf());
    SceneUtility::currentScene = SceneUtility::Scene::OpeningLogos;
    try {
        // Resume depends on the scene type, and this scene has no case for it, so the call throws
        // an error naming the scene.
        pause->SelectPauseButton(Button::Resume);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Scene type not handled OpeningLogos");
    }
    try {
        // A value without a case of its own; the message gives the number. FAIL() is reached only
        // if nothing was thrown.
        pause->SelectPauseButton(static_cast<Button>(17));
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "17 Button Type not handled");
    }
}
