#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/EnumHelper.h"
#include "game/core/ManagerUtility.h"
#include "game/core/ObjectTemplate.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The pause and options menu of every playable scene: in the shop, the cutscene scene and the
// island it pauses play; in the main menu it is the settings screen. A small state machine over
// the menu's pages. Timers, the UI framework and the subsystems read `paused`.
//
// What the menu does to the scene it serves (closing the shop's side panels, unpausing the game,
// the controller's focus, storing the options) is the scene's side of it: the day flow
// implements `SceneHooks` and the menu finds it through the registry when the scene starts; a
// scene without one opens and closes the pages alone.
class PauseManager : public engine::Component {
public:
    enum class PauseMenuStateType : std::int32_t {
        Main = 0,
        Options = 1,
        InputOptions = 2,
        AudioOptions = 3,
        VideoOptions = 4,
        GameplayOptions = 5,
        ConfirmQuit = 6,
        QlOptions = 7,
    };
    enum class PauseButtonType : std::int32_t {
        Resume = 0,
        Options = 1,
        Main = 2,
        InputOptions = 3,
        AudioOptions = 4,
        QuitToMenu = 5,
        VideoOptions = 6,
        GameplayOptions = 7,
        ReorderSets = 8,
        ResetOptions = 9,
        QuitIsland = 10,
        QlOptions = 11,
        LogOut = 12,
        DeleteAccount = 13,
        TermsConditions = 14,
        PrivacyPolicy = 15,
        RateGame = 16,
    };
    // One page, as the scene sets it.
    struct PauseMenuState {
        PauseMenuStateType stateType = PauseMenuStateType::Main;
        engine::Ref<engine::GameObject> stateParentObject;
        PauseButtonType backButtonType = PauseButtonType::Resume;
        std::string stateTitle;  // the English text of the page title
    };

    class SceneHooks {
    public:
        virtual ~SceneHooks() = default;
        // Opening, before the first page shows: the shop closes its side panels, the main menu
        // hides its text buttons.
        virtual void PauseMenuOpening() = 0;
        // Closing, once `paused` is cleared: the scene takes its own controls back.
        virtual void PauseMenuClosing() = 0;
        // The pause screen is hidden: the main menu shows its buttons again.
        virtual void PauseMenuClosed() = 0;
        // The resume button in the shop and the cutscene scene: their own unpause, which closes
        // the menu.
        virtual void ResumeScene() = 0;
        // Before the switch to the main menu: the shop unpauses the game.
        virtual void LeavingForMainMenu() = 0;
        // The island's quit: back to the shop as a lost run.
        virtual void ReturnIslandToShop() = 0;
        // The menu is closed: the main menu's slot screen opens for the set order.
        virtual void OpenSetOrderScreen() = 0;
        // The player's options: stored, and reset to the defaults keeping the chosen language.
        virtual void SaveOptions() = 0;
        virtual void ResetOptionsKeepingLanguage() = 0;
        // The controller: the menu takes focus on opening (its scheme, the remembered element),
        // gives it back on closing, and is told when a controller takes over in a frame.
        virtual void TakeControllerFocus() = 0;
        virtual void ReturnControllerFocus() = 0;
        virtual bool ControllerEnablingThisFrame() const = 0;
        virtual void UseMenuControllerScheme() = 0;
        virtual bool PressingBack() const = 0;
    };

    // The account page's entries; the publisher's account menu implements it. Without one the
    // entries do nothing (a scene without the account menu does not show them).
    class AccountMenu {
    public:
        virtual ~AccountMenu() = default;
        virtual void LogOut() = 0;
        virtual void DeleteAccount() = 0;
        virtual void OpenTerms() = 0;
        virtual void OpenPrivacyPolicy() = 0;
    };

    engine::Ref<engine::Text> pauseTitle;
    // The menu's back button: chosen, it acts as the current page's back button type.
    engine::Ref<engine::GameObject> backButton;
    std::vector<PauseMenuState> states;
    PauseMenuStateType startingState = PauseMenuStateType::Main;
    engine::Ref<engine::GameObject> reorderSetsButton;
    engine::Ref<engine::GameObject> pauseScreenParent;
    bool paused = false;
    engine::Ref<engine::GameObject> anchors;
    bool needToRestartScene = false;
    ObjectTemplate rateMeTemplate;

    void Start() override;
    // While open: a controller taking over re-shows the screen for it, back acts as the page's
    // back button.
    void Update() override;

    void StartPauseMenu();
    void ClosePauseMenu();
    void SwitchState(PauseMenuStateType page);
    void SelectPauseButton(PauseButtonType buttonType);
    void QuitToMenu();
    void RestartMainMenu();

    const PauseMenuState* CurrentState() const;
    // The page title again in the current language (after a language change).
    void RefreshTitle();
    PauseButtonType BackButtonType() const { return backButtonType_; }

private:
    SceneHooks* Hooks() const { return hooks_.Get(); }
    bool InMainMenu() const;

    ManagerUtility::ImplementationRef<SceneHooks> hooks_;
    bool restarting_ = false;
    std::size_t currentIndex_ = SIZE_MAX;
    PauseButtonType backButtonType_ = PauseButtonType::Resume;
};

std::string EnumName(PauseManager::PauseMenuStateType value);
std::string EnumName(PauseManager::PauseButtonType value);
GAME_ENUM_COUNT(PauseManager::PauseMenuStateType, 8);
GAME_ENUM_COUNT(PauseManager::PauseButtonType, 17);
