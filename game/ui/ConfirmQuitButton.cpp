#include "game/ui/ConfirmQuitButton.h"

#include "game/core/ManagerUtility.h"

namespace MwButtons {

void ConfirmQuitButton::HandleAwake() { pauseManager = ManagerUtility::FindManager<PauseManager>(); }

void ConfirmQuitButton::HandleSelection() {
    PauseManager* pause = pauseManager.Get();
    if (!pause) return;
    if (confirm) pause->QuitToMenu();
    else pause->SwitchState(PauseManager::PauseMenuStateType::Main);
}

}  // namespace MwButtons
