/*
 * Sets up the menu scene in a fixed order, the text table in Awake and then the card library and
 * the rest in Start, and afterwards turns button choices and the pause key into screens. The pause
 * key goes through HandleButtonSelection just as a Settings choice does, but only once
 * BackToMainMenu has set menuReady and no other screen is open. Work put off with a timer holds a
 * Ref to the menu and looks it up again when it runs.
 */
#include "game/flow/MainMenuManagers.h"

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/flow/ReorderSetsManager.h"
#include "game/core/AchievementUtility.h"
#include "game/core/AnalyticsUtility.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/PauseManager.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/SceneUtility.h"
#include "game/core/TextAccessor.h"
#include "game/core/TimerUtility.h"
#include "game/flow/CreditsManager.h"
#include "game/flow/SaveSlotManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/ScreenBlackoutManager.h"
#include "qblib/Platforms/Input/QBInputSystem.h"
#include "qblib/QBPlatformManager.h"

void MainMenuManagers::Awake() {
    // Checked once here because both this method and Start dereference textAccessor without
    // testing it again.
    if (!textAccessor) throw std::logic_error("MainMenuManagers needs the game's text data");
    LocalisationUtility::Initialize(textAccessor->localisation);
    SceneUtility::SetCurrentScene();
}

void MainMenuManagers::Start() {
    AnalyticsUtility::Screen(AnalyticsUtility::GameEvent::GameOnboarding);
    CardLibraryManager::LockAllSets();
    CardLibraryManager::GenerateLibraryFromFile(*textAccessor);
    if (engine::Text* version = versionText.Get())
        version->SetText("Version " + engine::Application::version() + " - " +
                         EnumName(MwUtilities::EnvironmentUtility::environment));
    QBPlatformManager::Instance()->Input()->CanApplyLayout();
    // This flag is static and outlives the scene, so it is cleared on each menu start to keep an
    // earlier value from carrying over.
    SceneCommunicatorUtility::triggerIslandLossCutscene = false;
    AchievementUtility::Initialize();
    if (auto* blackout = ManagerUtility::FindManager<ScreenBlackoutManager>()) blackout->StartBlackoutHalfway();
    // The timer may fire after this menu is gone. Capturing a Ref instead of the raw pointer lets
    // the callback find null and stop.
    const engine::Ref<MainMenuManagers> self(this);
    TimerUtility::AddTimer(0.05f, [self] {
        MainMenuManagers* menu = self.Get();
        if (!menu || !engine::Input::touchSupported()) return;
        // The factor multiplies the scale the card already has, so 0.8 becomes 1.2; running it
        // twice would compound to 1.8.
        if (engine::Transform* card = menu->mobileCardResizeParent.Get())
            card->SetLocalScale(card->localScale() * 1.5f);
    });
}

// Changes visibility only: whether the buttons can be clicked, and menuReady, are left to
// BackToMainMenu.
void MainMenuManagers::ToggleMenuButtons(bool on) {
    for (const auto& button : textButtons)
        if (engine::GameObject* go = button.Get()) go->SetActive(on);
}

void MainMenuManagers::BackToMainMenu() {
    // From here on Update lets the pause key open the settings.
    menuReady = true;
    for (const auto& button : textButtons)
        if (engine::GameObject* go = button.Get())
            if (auto* menuButton = go->GetComponent<MenuCollider>()) menuButton->SetClickable(true);
    const engine::Ref<MainMenuManagers> self(this);
    TimerUtility::AddTimer(0.01f, [self] {
        MainMenuManagers* menu = self.Get();
        if (!menu) return;
        auto* controller = ManagerUtility::FindManager<ControllerManager>();
        if (!controller) return;
        // The first button that is active, parents included, takes the controller's default focus,
        // so the order of textButtons matters. If the first is hidden and the second is shown, the
        // second gets it.
        for (const auto& button : menu->textButtons)
            if (engine::GameObject* go = button.Get(); go && go->activeInHierarchy()) {
                controller->SetDefaultFocusForState(go->GetComponent<MenuCollider>());
                return;
            }
    });
}

void MainMenuManagers::HandleButtonSelection(MenuCollider::MenuButtonType buttonType) {
    PauseManager* pause = pauseManager.Get();
    // While paused, every button choice is ignored. Without a pause manager the menu counts as not
    // paused, so the other buttons still work and Settings does nothing.
    if (pause && pause->paused) return;
    using T = MenuCollider::MenuButtonType;
    switch (buttonType) {
        case T::Continue:
        case T::NewGame:
            if (auto* slots = ManagerUtility::FindManager<SaveSlotManager>()) {
                // Continue and New Game open the same slot screen and differ only in this state,
                // which is set before the screen is shown.
                slots->currentSlotState = buttonType == T::Continue ? SaveSlotManager::CurrentSlotState::LoadGame
                                                                    : SaveSlotManager::CurrentSlotState::NewGame;
                slots->ToggleSaveSlotParentUi(true, false);
            }
            return;
        case T::Settings:
            if (pause) pause->StartPauseMenu();
            return;
        case T::Quit:
            engine::Application::Quit();
            return;
        case T::Credits:
            if (auto* credits = ManagerUtility::FindManager<CreditsManager>()) credits->ToggleCredits(true);
            return;
    }
}

// Reads the flag each screen keeps for itself; a manager that isn't found counts as a closed
// screen. The pause menu is not asked about here because Update tests it first. A new full-screen
// view needs its own line here, or the pause key would open the settings over it.
bool MainMenuManagers::AnotherScreenOpen() const {
    if (ViewingManga) return true;
    if (const auto* slots = ManagerUtility::FindManager<SaveSlotManager>(); slots && slots->showingSaveSlots) return true;
    if (const auto* credits = ManagerUtility::FindManager<CreditsManager>(); credits && credits->showingCredits) return true;
    if (const auto* reorder = ManagerUtility::FindManager<ReorderSetsManager>(); reorder && reorder->reorderingSets)
        return true;
    return false;
}

void MainMenuManagers::Update() {
    const InputManager* input = ManagerUtility::FindManager<InputManager>();
    PauseManager* pause = pauseManager.Get();
    if (!input || !input->GetInput() || !pause || !input->GetPauseButtonDown()) return;
    // Resuming is tried first and needs neither menuReady nor the screen check. The else keeps one
    // press from closing the settings and opening them again in the same frame.
    if (pause->paused) pause->SelectPauseButton(PauseManager::PauseButtonType::Resume);
    else if (menuReady && !AnotherScreenOpen()) HandleButtonSelection(MenuCollider::MenuButtonType::Settings);
}
