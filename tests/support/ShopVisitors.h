#pragma once
#include <cstddef>

#include "game/core/ManagerUtility.h"
#include "game/flow/ClockAnimator.h"
#include "game/room/NPCUtility.h"
#include "game/shop/CustomerManager.h"

namespace testsupport {

// The shop at noon with only these visitors: `count` of the day's cast, each set walking from
// the shop's spots in turn. Returns the manager that leads them.
inline CustomerManager* AddWalkingVisitors(int count) {
    auto* customers = ManagerUtility::GetManager<CustomerManager>();
    customers->SpawnCustomers(false);  // no others come in
    auto* cast = ManagerUtility::GetManager<NPCUtility>();
    ManagerUtility::GetManager<ClockAnimator>()->m_customTime.SetHours(12.0f);
    const auto& spots = customers->storeWaypoints;
    for (int i = 0; i < count; ++i)
        customers->CreateWalkingNpcInStoreForParty(cast->GetGeneratedNpc(),
                                                   spots[static_cast<std::size_t>(i) % spots.size()]);
    return customers;
}

}  // namespace testsupport
