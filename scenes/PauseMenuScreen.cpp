/*
 * Assembles the pause menu as hidden objects and fills in the PauseManager that works with them.
 * Build creates the manager, then a dimmed screen with one titled panel, and gives each page an
 * entry in the manager's state list with its type, object, back action and title. PageBuilder
 * stacks a page's rows downwards and collects them in a column, which is linked for up and down
 * movement once the page is complete. The host decides which pages and buttons exist. The account
 * parts depend on two file-wide factory pointers, which have to be set before Build runs.
 */
#include "scenes/PauseMenuScreen.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/ApplyOptionsButton.h"
#include "game/flow/OptionMenuButton.h"
#include "game/flow/OptionMenuElementHandler.h"
#include "game/flow/PauseMenuHooks.h"
#include "game/ui/ConfirmQuitButton.h"
#include "game/ui/PauseMenuButton.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneParts.h"

using engine::Color;
using engine::GameObject;
using Option = PlayerOptionsManager::PlayerOption;
using Page = PauseManager::PauseMenuStateType;
using ButtonType = PauseManager::PauseButtonType;

namespace {

// Reference units, with y measured from the top of the page. At a gap of 100, the seventh row is
// centred at -835 and ends at -877, inside the 900-high panel; an eighth would be centred at -935,
// outside it.
constexpr float kRowWidth = 860.0f, kRowHeight = 84.0f, kRowGap = 100.0f, kFirstRowY = -235.0f;

// Eight rows still fit the panel, closer together.
constexpr float kTightRowGap = 88.0f;

PauseMenuScreen::AccountMenuFactory accountMenu = nullptr;
PauseMenuScreen::RatePromptFactory ratePrompt = nullptr;

// Fills one page row by row. It owns nothing: the column points to components that belong to their
// objects, in the order the player steps through them.
struct PageBuilder {
    GameObject* page = nullptr;
    int rows = 0;
    float gap = kRowGap;
    std::vector<DirectionalSelectableForController*> column;

    // Returns the centre of the next row and claims that row: at the normal gap the first call
    // gives -235, the second -335. Call it once per control, as an extra call leaves an empty row.
    float NextY() { return kFirstRowY - gap * static_cast<float>(rows++); }

    MwButtons::PauseMenuButton& Button(const std::string& name, const std::string& english, ButtonType type) {
        auto& button = MenuParts::TextButton<MwButtons::PauseMenuButton>(*page, name, english, {0.5f, 1.0f},
                                                                         {0, NextY()}, {kRowWidth, kRowHeight});
        button.buttonType = type;
        // The page's first control takes the default focus, so this test has to come before the
        // push_back.
        if (column.empty()) button.defaultFocusForUi = true;
        column.push_back(&button);
        return button;
    }

    // One option: its name on the left, its value (with arrows, or a tick box) on the right.
    OptionMenuElementHandler& OptionRow(const std::string& english, Option option, bool onOff, int minValue,
                                        int maxValue, ApplyOptionsButton* apply) {
        auto& row = SceneParts::Panel(*page, EnumName(option), {0.5f, 1.0f}, {0, NextY()}, {kRowWidth, kRowHeight},
                                      Color(0.2f, 0.24f, 0.34f));
        row.SetPivot({0.5f, 0.5f});
        SceneParts::Words(*row.gameObject(), "Name", english, {0.0f, 0.5f}, {30, 0}, {470, kRowHeight}, 36,
                          MenuParts::kInk, engine::HorizontalAlignment::Left);
        // The row itself is the selectable element: focus moves from row to row, not to the
        // controls inside.
        auto& element = row.gameObject()->AddComponent<OptionMenuElementHandler>();
        element.optionKey = option;
        element.minValue = minValue;
        element.maxValue = maxValue;
        element.canBeFocussedOnPause = true;
        element.isDirectionalSelectable = true;
        element.applyButton = apply;
        if (onOff) {
            auto& box = SceneParts::Panel(*row.gameObject(), "Toggle", {1.0f, 0.5f}, {-70, 0}, {60, 60},
                                          Color(0.92f, 0.9f, 0.84f));
            box.SetPivot({0.5f, 0.5f});
            auto& tick = SceneParts::Panel(*box.gameObject(), "Tick", {0.5f, 0.5f}, {0, 0}, {38, 38}, MenuParts::kAccent);
            tick.SetPivot({0.5f, 0.5f});
            element.toggleButton = box.gameObject();
            element.tick = tick.gameObject()->GetComponent<engine::Image>();
        } else {
            // The value spans -300 to -80 from the row's right edge. The 64-wide arrows, centred
            // at -335 and -45, span -367 to -303 and -77 to -13, which leaves 3 units on either
            // side.
            auto& value = SceneParts::Rect(*row.gameObject(), "Value", {1.0f, 0.5f}, {0.5f, 0.5f}, {-190, 0}, {220, kRowHeight});
            SceneParts::Plain(*value.gameObject(), "Text", {0.5f, 0.5f}, {0, 0}, {220, kRowHeight}, 36, MenuParts::kAccent);
            element.valueUi = value.gameObject();
            for (const bool up : {false, true}) {
                auto& arrow = MenuParts::TextButton<OptionMenuButton>(*row.gameObject(), up ? "Increase" : "Decrease",
                                                                      "", {1.0f, 0.5f}, {up ? -45.0f : -335.0f, 0},
                                                                      {64, 64}, MenuParts::kButton, 40);
                // Relies on TextButton naming its text child "Label"; a new name there breaks this
                // lookup.
                arrow.gameObject()->FindChild("Label")->GetComponent<engine::Text>()->SetText(up ? ">" : "<");
                arrow.handler = row.gameObject();
                arrow.increase = up;
                // TextButton has switched this on. The arrows are not in the column, so they would
                // have no links to move along.
                arrow.isDirectionalSelectable = false;
                (up ? element.increaseButton : element.decreaseButton) = &arrow;
            }
        }
        // Black at 30% opacity, despite the field's name. Created last, it lies over the row's
        // label and controls.
        auto& cover = MenuParts::Backdrop(*row.gameObject(), "Cover", Color(0, 0, 0, 0.3f));
        element.whiteCover = cover.gameObject();
        if (column.empty()) element.defaultFocusForUi = true;
        column.push_back(&element);
        return element;
    }
};

}  // namespace

void PauseMenuScreen::SetAccountMenu(AccountMenuFactory factory) { accountMenu = factory; }
void PauseMenuScreen::SetRatePrompt(RatePromptFactory factory) { ratePrompt = factory; }

// The menu's screen becomes the last child of the canvas, so the fade and the pointer have to be
// raised again after this call.
PauseManager& PauseMenuScreen::Build(GameObject& canvas, GameObject& root, Host host) {
    auto& pause = GameObject::CreateChild(&root, "Pause")->AddComponent<PauseManager>();
    GameObject::CreateChild(&root, "PauseMenuHooks")->AddComponent<PauseMenuHooks>();
    // Read once, so that the account object, the options entry and the account page appear
    // together or not at all.
    const AccountMenuFactory account = accountMenu;
    if (account) account(*GameObject::CreateChild(&root, "AccountMenu"));

    auto& screen = MenuParts::Backdrop(canvas, "PauseMenu", Color(0.02f, 0.02f, 0.05f, 0.72f));
    pause.pauseScreenParent = screen.gameObject();
    auto& panel = SceneParts::Panel(*screen.gameObject(), "Panel", {0.5f, 0.5f}, {0, 0}, {1000, 900}, MenuParts::kPanel);
    panel.SetPivot({0.5f, 0.5f});
    pause.pauseTitle =
        &SceneParts::Plain(*panel.gameObject(), "Title", {0.5f, 1.0f}, {0, -70}, {900, 90}, 56, MenuParts::kAccent);

    const bool mainMenu = host == Host::MainMenu;
    pause.startingState = mainMenu ? Page::Options : Page::Main;
    // Adds a hidden, empty page and lists it in the manager's states. The panel has a single title
    // label for all pages, which is why each state carries its own title.
    const auto addPage = [&](Page type, const std::string& title, ButtonType back) {
        auto& rect = engine::RectTransform::Create(*panel.gameObject(), "Page " + EnumName(type));
        rect.StretchToParent();
        rect.gameObject()->SetActive(false);
        pause.states.push_back({type, rect.gameObject(), back, title});
        PageBuilder builder;
        builder.page = rect.gameObject();
        return builder;
    };
    // Call this last for a page: a control added to the column afterwards gets no links. Back
    // receives the same action as the page's state, so both lead to the same place.
    const auto finish = [&](PageBuilder& builder, bool withBack, ButtonType back) {
        if (withBack) builder.Button("Back", "Back", back);
        MenuParts::LinkColumn(builder.column);
    };

    if (!mainMenu) {
        PageBuilder main = addPage(Page::Main, "Paused", ButtonType::Resume);
        main.Button("Resume", "Resume", ButtonType::Resume);
        main.Button("Options", "Options", ButtonType::Options);
        if (host == Host::Island) main.Button("QuitIsland", "Leave the island", ButtonType::QuitIsland);
        main.Button("QuitToMenu", "Quit to the main menu", ButtonType::QuitToMenu);
        finish(main, false, ButtonType::Resume);
    }

    // The main menu has no Main page to return to, so there the way back from the options is
    // Resume.
    const ButtonType optionsBack = mainMenu ? ButtonType::Resume : ButtonType::Main;
    PageBuilder options = addPage(Page::Options, "Options", optionsBack);
    // With the account entry this page has eight rows. At a gap of 88 the last is centred at -235
    // - 7 x 88 = -851 and ends at -893, still inside the panel. NextY reads the gap on each call,
    // so set it before the first button.
    if (mainMenu && account) options.gap = kTightRowGap;
    options.Button("InputOptions", "Controls", ButtonType::InputOptions);
    options.Button("AudioOptions", "Sound", ButtonType::AudioOptions);
    options.Button("VideoOptions", "Screen", ButtonType::VideoOptions);
    options.Button("GameplayOptions", "Gameplay", ButtonType::GameplayOptions);
    options.Button("ResetOptions", "Reset the options", ButtonType::ResetOptions);
    if (mainMenu) pause.reorderSetsButton = options.Button("ReorderSets", "Set release order", ButtonType::ReorderSets).gameObject();
    if (account) options.Button("QlOptions", "Account", ButtonType::QlOptions);
    finish(options, true, optionsBack);

    PageBuilder input = addPage(Page::InputOptions, "Controls", ButtonType::Options);
    input.OptionRow("Stick sensitivity", Option::StickSensitivity, false, 1, 10, nullptr);
    input.OptionRow("Camera follows the pointer", Option::CameraMovement, true, 0, 1, nullptr);
    finish(input, true, ButtonType::Options);

    PageBuilder audio = addPage(Page::AudioOptions, "Sound", ButtonType::Options);
    audio.OptionRow("Master volume", Option::MasterVolume, false, 0, 10, nullptr);
    audio.OptionRow("Effects volume", Option::SFXVolume, false, 0, 10, nullptr);
    audio.OptionRow("Music volume", Option::MusicVolume, false, 0, 10, nullptr);
    finish(audio, true, ButtonType::Options);

    // The screen's options wait for Apply: a size that does not suit the display is not taken at
    // the first press of an arrow.
    PageBuilder video = addPage(Page::VideoOptions, "Screen", ButtonType::Options);
    // Apply is placed from the bottom of the page and takes no row from NextY. It is created first
    // because the rows need its address, but joins the column after them, so Resolution keeps the
    // default focus.
    auto& apply = MenuParts::TextButton<ApplyOptionsButton>(*video.page, "Apply", "Apply", {0.5f, 0.0f}, {0, 230},
                                                            {kRowWidth, kRowHeight}, Color(0.3f, 0.5f, 0.36f));
    apply.text = apply.gameObject()->FindChild("Label")->GetComponent<engine::Text>();
    video.OptionRow("Resolution", Option::ScreenResolution, false, 0, 0, &apply);
    video.OptionRow("Full screen", Option::FullScreen, true, 0, 1, &apply);
    video.OptionRow("Vertical sync", Option::Vsync, true, 0, 1, &apply);
    video.column.push_back(&apply);
    finish(video, true, ButtonType::Options);

    PageBuilder gameplay = addPage(Page::GameplayOptions, "Gameplay", ButtonType::Options);
    gameplay.OptionRow("Text speed", Option::TextSpeed, false, 0, 2, nullptr);
    gameplay.OptionRow("Language", Option::Language, false, 0, 5, nullptr);
    gameplay.OptionRow("Colour-blind labels", Option::ColourblindMode, true, 0, 1, nullptr);
    finish(gameplay, true, ButtonType::Options);

    if (account) {
        PageBuilder page = addPage(Page::QlOptions, "Account", ButtonType::Options);
        page.Button("LogOut", "Log out", ButtonType::LogOut);
        page.Button("DeleteAccount", "Delete the account", ButtonType::DeleteAccount);
        page.Button("TermsConditions", "Terms and conditions", ButtonType::TermsConditions);
        page.Button("PrivacyPolicy", "Privacy policy", ButtonType::PrivacyPolicy);
        // A rate factory has no effect without an account factory, as this page is then not built.
        // The manager receives the function itself; no prompt is created here.
        if (const RatePromptFactory rate = ratePrompt) {
            page.Button("RateGame", "Rate the game", ButtonType::RateGame);
            pause.rateMeTemplate = rate;
        }
        finish(page, true, ButtonType::Options);
    }

    // The two answers lie side by side, so this page is set up without PageBuilder's column. Its
    // back action leads to Main, which exists for the same hosts.
    if (!mainMenu) {
        auto& rect = engine::RectTransform::Create(*panel.gameObject(), "Page ConfirmQuit");
        rect.StretchToParent();
        rect.gameObject()->SetActive(false);
        pause.states.push_back({Page::ConfirmQuit, rect.gameObject(), ButtonType::Main, "Quit to the main menu?"});
        // The shop saves at the start of each day; the island saves its run at every node.
        const char* note = host == Host::Island
                               ? "The island run is saved where it stands: it goes on from here."
                               : "The day so far is not saved: the game was last saved this morning.";
        SceneParts::Words(*rect.gameObject(), "Note", note, {0.5f, 1.0f}, {0, -230}, {880, 160}, 36, MenuParts::kInk);
        auto& yes = MenuParts::TextButton<MwButtons::ConfirmQuitButton>(*rect.gameObject(), "Yes", "Quit",
                                                                      {0.5f, 1.0f}, {-220, -480}, {380, kRowHeight},
                                                                      Color(0.6f, 0.24f, 0.24f));
        yes.confirm = true;
        auto& no = MenuParts::TextButton<MwButtons::ConfirmQuitButton>(*rect.gameObject(), "No", "Stay",
                                                                     {0.5f, 1.0f}, {220, -480}, {380, kRowHeight});
        // Focus starts on "Stay", so a hasty press as the page opens does not land on "Quit".
        no.defaultFocusForUi = true;
        // The order matters: "Yes" stands on the left at -220, so right leads from it to "No" at
        // 220, and left leads back.
        MenuParts::LinkRow({&yes, &no});
    }
    // The pages are inactive in their own right, so both this screen and a page must be activated
    // before a page shows.
    screen.gameObject()->SetActive(false);
    return pause;
}
