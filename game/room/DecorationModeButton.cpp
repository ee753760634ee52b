/*
 * Toggles the UI between the room and decoration editing: a press in RoomState switches to
 * EditDecorationsState, a press there switches back, and in other states only the base button's
 * handling runs.
 */
#include "game/room/DecorationModeButton.h"

#include "game/core/ManagerUtility.h"
#include "game/ui/UIStateManager.h"

namespace MwButtons {

void DecorationModeButton::HandleSelection() {
    GenericUIButton::HandleSelection();
    auto* ui = ManagerUtility::GetManager<UIStateManager>();
    switch (ui->GetCurrentState()) {
        case UIStateManager::UIStateType::RoomState: ui->SwitchState(UIStateManager::UIStateType::EditDecorationsState); return;
        case UIStateManager::UIStateType::EditDecorationsState: ui->SwitchState(UIStateManager::UIStateType::RoomState); return;
        default: return;
    }
}

}  // namespace MwButtons
