/*
 * Passes the press on to the requests panel, and does nothing when no such panel is found.
 */
#include "game/events/CloseAcceptedBountiesButton.h"

#include "game/core/ManagerUtility.h"
#include "game/events/AcceptedBountiesUiManager.h"

namespace MwButtons {

void CloseAcceptedBountiesButton::HandleSelection() {
    if (auto* panel = ManagerUtility::FindManager<AcceptedBountiesUiManager>()) panel->ToggleBounties(false, true, false);
}

}  // namespace MwButtons
