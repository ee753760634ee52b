#pragma once
#include "engine/core/Component.h"
#include "game/core/PauseManager.h"

// The scene's side of the pause and options menu, for every scene that has the menu (the shop,
// the main menu, the cutscene scene, the island): what opening and closing it does there, the
// scene's own resume and quit steps, the player's options and the controller's focus. It sits
// with the scene's managers; the menu finds it when the scene starts.
class PauseMenuHooks : public engine::Component, public PauseManager::SceneHooks {
public:
    void PauseMenuOpening() override;
    void PauseMenuClosing() override;
    void PauseMenuClosed() override;
    void ResumeScene() override;
    void LeavingForMainMenu() override;
    void ReturnIslandToShop() override;
    void OpenSetOrderScreen() override;
    void SaveOptions() override;
    void ResetOptionsKeepingLanguage() override;
    void TakeControllerFocus() override;
    void ReturnControllerFocus() override;
    bool ControllerEnablingThisFrame() const override;
    void UseMenuControllerScheme() override;
    bool PressingBack() const override;
};
