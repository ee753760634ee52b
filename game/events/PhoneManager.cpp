#include "game/events/PhoneManager.h"

#include "engine/core/NotBuiltYet.h"
#include "game/core/ManagerUtility.h"
#include "game/events/BountyBoard.h"

void PhoneManager::HandlePhoneClicked() {
    NOT_BUILT_YET("PhoneManager::HandlePhoneClicked");
}

bool PhoneManager::PhoneHasNotifications() const {
    NOT_BUILT_YET("PhoneManager::PhoneHasNotifications");
    return false;
}

void PhoneManager::SetPhoneScriptsForDay(const std::vector<std::shared_ptr<Types::NpcScript>>& scripts) {
    (void)scripts;
    NOT_BUILT_YET("PhoneManager::SetPhoneScriptsForDay");
}

void PhoneManager::SetBountyNotification() { ManagerUtility::GetManager<BountyBoard>()->GenerateNewStandardPhoneBounty(); }

void PhoneManager::SetPhoneCallNotification() { NOT_BUILT_YET("PhoneManager::SetPhoneCallNotification"); }
