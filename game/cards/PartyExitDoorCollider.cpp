#include "game/cards/PartyExitDoorCollider.h"

#include "game/cards/SetReleaseManagers.h"
#include "game/core/ManagerUtility.h"

void PartyExitDoorCollider::HandleSelection() {
    auto* releases = ManagerUtility::GetManager<SetReleaseManagers>();
    // A second press while the night fades out ends nothing more.
    if (!releases->setReleaseOcurring) return;
    releases->EndSetRelease();
}
