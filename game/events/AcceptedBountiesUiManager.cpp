#include "game/events/AcceptedBountiesUiManager.h"

#include "engine/core/NotBuiltYet.h"

void AcceptedBountiesUiManager::ToggleBounties(bool toggle, bool fromCollider, bool forceClose) {
    (void)toggle;
    (void)fromCollider;
    (void)forceClose;
    NOT_BUILT_YET("AcceptedBountiesUiManager::ToggleBounties");
}

void AcceptedBountiesUiManager::ToggleNotiCircle(bool toggle) {
    (void)toggle;
    NOT_BUILT_YET("AcceptedBountiesUiManager::ToggleNotiCircle");
}
