#include "game/events/BountyBoard.h"

#include "engine/core/NotBuiltYet.h"

void BountyBoard::TriggerBountyNotification() { NOT_BUILT_YET("BountyBoard::TriggerBountyNotification"); }

void BountyBoard::TogglePhoneSound(bool) { NOT_BUILT_YET("BountyBoard::TogglePhoneSound"); }

void BountyBoard::TogglePhoneNotification(bool toggle) {
    phoneRinging = toggle;
    NOT_BUILT_YET("BountyBoard::TogglePhoneNotification (the ring and its badge)");
}

std::int32_t BountyBoard::GetBountiesForTurn() {
    NOT_BUILT_YET("BountyBoard::GetBountiesForTurn");
    return 0;
}
