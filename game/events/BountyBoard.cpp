#include "game/events/BountyBoard.h"

#include "engine/core/NotBuiltYet.h"
#include "game/core/ManagerUtility.h"
#include "game/flow/GameTurnManager.h"

void BountyBoard::TriggerBountyNotification() { NOT_BUILT_YET("BountyBoard::TriggerBountyNotification"); }

void BountyBoard::TogglePhoneSound(bool) { NOT_BUILT_YET("BountyBoard::TogglePhoneSound"); }

void BountyBoard::SetRequestsUnlocked(bool value) {
    requestsUnlocked = value;
    NOT_BUILT_YET("BountyBoard::SetRequestsUnlocked");
}

void BountyBoard::AddBounty(const std::shared_ptr<Types::AttributeBounty>& bounty) {
    acceptedAttributeBounties.push_back(bounty);
    ManagerUtility::GetManager<GameTurnManager>()->ResetBountyNotificationTime();
    NOT_BUILT_YET("BountyBoard::AddBounty");  // the count badge and the dot
}

void BountyBoard::TogglePhoneNotification(bool toggle) {
    phoneRinging = toggle;
    NOT_BUILT_YET("BountyBoard::TogglePhoneNotification (the ring and its badge)");
}

std::int32_t BountyBoard::GetBountiesForTurn() {
    NOT_BUILT_YET("BountyBoard::GetBountiesForTurn");
    return 0;
}

bool BountyBoard::CheckIfCardIsLegitimate(const std::shared_ptr<Types::PhysicalCard>&,
                                          const std::shared_ptr<Types::AttributeBounty>&) {
    NOT_BUILT_YET("BountyBoard::CheckIfCardIsLegitimate");
    return false;
}
void BountyBoard::EndDay() { NOT_BUILT_YET("BountyBoard::EndDay"); }
