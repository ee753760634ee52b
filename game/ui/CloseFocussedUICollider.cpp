#include "game/ui/CloseFocussedUICollider.h"

#include "game/core/ManagerUtility.h"
#include "game/ui/UIStateManager.h"

namespace MwButtons {

void CloseFocussedUICollider::HandleSelection() {
    GenericUIButton::HandleSelection();
    if (!stateManager) stateManager = ManagerUtility::GetManager<UIStateManager>();
    stateManager->TryToExitStateWithSideClick();
}

void CloseFocussedUICollider::HandleAltSelection() {
    if (!stateManager) stateManager = ManagerUtility::GetManager<UIStateManager>();
    stateManager->TryToExitStateWithSideClick();
}

}  // namespace MwButtons
