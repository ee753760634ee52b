/*
 * Connects the shared pause menu to whichever scene is running. Each hook checks the current scene
 * where its work differs, looks up the manager it needs at that moment and passes the call on. The
 * hooks keep no state of their own, and a manager that is absent from the scene turns its step
 * into nothing. Closing has two stages, PauseMenuClosing and PauseMenuClosed, and resuming the
 * scene is a separate hook.
 */
#include "game/flow/PauseMenuHooks.h"

#include "game/cards/OwnedCardsUIManager.h"
#include "game/core/IslandSceneControls.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneUtility.h"
#include "game/dialogue/DialogueUI.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/MainMenuManagers.h"
#include "game/flow/PlayerOptionsManager.h"
#include "game/flow/SaveSlotManager.h"
#include "game/room/CutsceneManager.h"
#include "game/shop/TagManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/UIStateManager.h"

namespace {
using Scene = SceneUtility::Scene;
bool In(Scene scene) { return SceneUtility::currentScene == scene; }
template <class T>
T* Find() {
    // Can give null, so callers test the result before using it.
    return ManagerUtility::FindManager<T>();
}
}  // namespace

void PauseMenuHooks::PauseMenuOpening() {
    if (In(Scene::ZedoRoda)) {
        if (auto* owned = Find<OwnedCardsUIManager>()) owned->ToggleOwnedCards(false, false, false, true, false, false);
        if (auto* tags = Find<TagManager>()) tags->ToggleTagMenu(false, false, false);
    } else if (In(Scene::MainMenu)) {
        // The title's text buttons are switched off while the pause menu is up and come back in
        // PauseMenuClosing.
        if (auto* menu = Find<MainMenuManagers>()) menu->ToggleMenuButtons(false);
    }
}

void PauseMenuHooks::PauseMenuClosing() {
    if (In(Scene::ZedoRoda)) {
        // Reports the unchanged UI state again, so the controller's handling is brought back in
        // line with the screen under the menu.
        if (auto* controller = Find<ControllerManager>())
            if (const auto* ui = Find<UIStateManager>()) controller->UiStateChanged(ui->GetCurrentState(), false);
    } else if (In(Scene::CardGameIsland)) {
        if (auto* island = ManagerUtility::FindImplementation<IslandSceneControls>()) island->PauseMenuClosed();
    } else if (In(Scene::MainMenu)) {
        if (auto* menu = Find<MainMenuManagers>()) menu->ToggleMenuButtons(true);
    }
    // Runs after the scene's own step, so a dialogue still in progress has the last word on the
    // control scheme.
    if (In(Scene::ZedoRoda) || In(Scene::Cutscene) || In(Scene::CardGameIsland))
        if (auto* dialogue = Find<DialogueUI>(); dialogue && dialogue->DialogueActive()) dialogue->SwitchToActionDriven();
}

void PauseMenuHooks::PauseMenuClosed() {
    if (In(Scene::MainMenu))
        if (auto* menu = Find<MainMenuManagers>()) menu->BackToMainMenu();
}

void PauseMenuHooks::ResumeScene() {
    if (In(Scene::ZedoRoda)) {
        // The shop and the cutscene scene each have their own pause switch; other scenes need
        // nothing here.
        if (auto* game = Find<GameStateManager>()) game->TogglePause(false);
    } else if (In(Scene::Cutscene)) {
        if (auto* cutscene = Find<CutsceneManager>()) cutscene->TogglePause(false);
    }
}

void PauseMenuHooks::LeavingForMainMenu() {
    // Has no scene check: the pause is lifted wherever a GameStateManager exists.
    if (auto* game = Find<GameStateManager>()) game->TogglePause(false);
}

void PauseMenuHooks::ReturnIslandToShop() {
    if (auto* island = ManagerUtility::FindImplementation<IslandSceneControls>()) island->ReturnToShop();
}

void PauseMenuHooks::OpenSetOrderScreen() {
    if (auto* slots = Find<SaveSlotManager>()) {
        // The state is set before the screen is opened, so the screen already knows it is there
        // for reordering sets.
        slots->currentSlotState = SaveSlotManager::CurrentSlotState::ReorderSets;
        slots->ToggleSaveSlotParentUi(true, true);
    }
}

void PauseMenuHooks::SaveOptions() {
    if (auto* options = Find<PlayerOptionsManager>()) options->SavePrefs();
}

void PauseMenuHooks::ResetOptionsKeepingLanguage() {
    auto* options = Find<PlayerOptionsManager>();
    if (!options) return;
    using Option = PlayerOptionsManager::PlayerOption;
    // Read before the defaults go in, because SetUpDefaultValues clears the table and would put
    // the language back to 0.
    const std::int32_t language = options->GetOption(Option::Language);
    options->SetUpDefaultValues();
    // This is a copy, so the two edits below reach the manager only through SetOptions.
    auto table = options->GetOptions();
    table[Option::Language] = language;
    // The default is 0; setting 1 keeps the language marked as chosen after a reset.
    table[Option::SelectedLanguage] = 1;
    options->SetOptions(table);
    options->SavePrefs();
    // Filling the table does not touch sound, screen or text speed. This call applies the values.
    options->SetAllOptions();
}

void PauseMenuHooks::TakeControllerFocus() {
    if (auto* controller = Find<ControllerManager>()) controller->StoreCurrentSelectable();
}

void PauseMenuHooks::ReturnControllerFocus() {
    if (auto* controller = Find<ControllerManager>()) controller->RefocusStoredSelectable(false);
}

bool PauseMenuHooks::ControllerEnablingThisFrame() const {
    const auto* controller = Find<ControllerManager>();
    return controller && controller->controllerEnablingThisFrame;
}

void PauseMenuHooks::UseMenuControllerScheme() {
    if (auto* controller = Find<ControllerManager>())
        controller->SwitchScheme(ControllerManager::ControllerSchemeType::FullyActionDriven);
}

bool PauseMenuHooks::PressingBack() const {
    const auto* input = Find<InputManager>();
    // The keyboard's Escape is its pause key and its back at once: the pause key opens and closes
    // the menu, so the same press is not taken as back as well.
    return input && input->GetInput() && input->GetPressingBack() && !input->GetPressingPause();
}
