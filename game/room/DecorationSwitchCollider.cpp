/*
 * Hands itself to the decoration manager to open the selector panel, once the base button has
 * handled the selection. The manager is looked up on first use.
 */
#include "game/room/DecorationSwitchCollider.h"

#include "game/core/ManagerUtility.h"
#include "game/room/DecorationManager.h"

namespace MwButtons {

void DecorationSwitchCollider::HandleSelection() {
    GenericUIButton::HandleSelection();
    if (!decorationManager) decorationManager = ManagerUtility::GetManager<DecorationManager>();
    decorationManager->OpenDecorationSelector(this);
}

}  // namespace MwButtons
