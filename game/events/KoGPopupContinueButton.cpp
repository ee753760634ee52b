/*
 * Returns the UI to the room when the button is selected, and lets a controller select it
 * directly.
 */
#include "game/events/KoGPopupContinueButton.h"

#include "game/core/ManagerUtility.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/UIStateManager.h"

namespace MwButtons {

void KoGPopupContinueButton::Update() {
    GenericUIButton::Update();
    const ControllerManager* controllers = controllerManager.Get();
    const InputManager* input = inputManager.Get();
    // Needs an active controller and the first frame of a press, so a button held down does not
    // select again.
    if (controllers && input && controllers->controllerActive && input->SelectionInitialPress()) Select();
}

void KoGPopupContinueButton::HandleSelection() {
    ManagerUtility::GetManager<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState);
}

}  // namespace MwButtons
