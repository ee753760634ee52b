/*
 * Decides whether the player is stuck, picks the rescue call for the current day and pays out its
 * care package. PhoneManager triggers the payout when such a call has ended.
 */
#include "game/events/FailStateManager.h"

#include <stdexcept>

#include "engine/math/Decimal.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/MailManager.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/core/AchievementUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/ShopDay.h"

bool FailStateManager::IsInFailState() {
    // A balance of exactly 2 still counts; one card or one letter is enough to rule the state out.
    const auto* inventory = ManagerUtility::GetManager<InventoryManager>();
    return inventory->balance <= engine::Decimal(2) && inventory->GetPlayerCards().empty() &&
           ManagerUtility::GetManager<MailManager>()->recievedMail.empty();
}

std::shared_ptr<Types::NpcScript> FailStateManager::GetFailStateEvent() {
    const std::size_t index =
        ShopDay::Current().currentTurn >= SetReleaseManagers::FirstDayForSetRelease() ? 1 : 0;
    if (index >= failStateScripts.size())
        throw std::out_of_range("FailStateManager has no rescue call " + std::to_string(index));
    return failStateScripts[index];
}

void FailStateManager::RecieveFailStateCarePackage() {
    AchievementUtility::CompleteAchievement(AchievementUtility::AchievementCondition::FailState);
    // From a balance of 2 this gives 12, above the limit IsInFailState tests.
    ManagerUtility::GetManager<InventoryManager>()->AddBalance(engine::Decimal(10));
}
