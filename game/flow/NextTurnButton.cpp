/*
 * Runs the base button's selection first, then switches the UI state to RoomState, leaving the
 * morning screen.
 */
#include "game/flow/NextTurnButton.h"

#include "game/core/ManagerUtility.h"
#include "game/ui/UIStateManager.h"

namespace MwButtons {

void NextTurnButton::HandleSelection() {
    GenericUIButton::HandleSelection();
    ManagerUtility::GetManager<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState);
}

}  // namespace MwButtons
