/*
 * Takes the penalty from the balance and then hides toDisable if it is set; the balance is not
 * compared with the penalty here.
 */
#include "game/events/PayBountyPenaltyButton.h"

#include "engine/core/GameObject.h"
#include "game/cards/InventoryManager.h"
#include "game/core/ManagerUtility.h"

namespace MwButtons {

void PayBountyPenaltyButton::HandleSelection() {
    ManagerUtility::GetManager<InventoryManager>()->SubtractBalance(penalty, false, true, true);
    if (engine::GameObject* hide = toDisable.Get()) hide->SetActive(false);
}

}  // namespace MwButtons
