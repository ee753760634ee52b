#include "game/events/BoosterDraftManager.h"

#include "engine/core/NotBuiltYet.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/core/ManagerUtility.h"
#include "game/flow/GameTurnManager.h"

namespace {
std::int32_t Today() { return ManagerUtility::GetManager<GameTurnManager>()->currentTurn; }
}  // namespace

bool BoosterDraftManager::IsBoosterDraftNight(std::int32_t day) const { return upcomingBoosterDraftTurn == day; }

void BoosterDraftManager::PostponeBoosterDraftNight() {
    if (upcomingBoosterDraftTurn != std::numeric_limits<std::int32_t>::min()) ++upcomingBoosterDraftTurn;
}

void BoosterDraftManager::StartBoosterDraft() { NOT_BUILT_YET("BoosterDraftManager::StartBoosterDraft"); }

engine::Decimal BoosterDraftManager::BoosterDraftPrice() const {
    return CanGetBoosterDraftDiscount() ? DiscountBoosterDraftPrice() : DefaultBoosterDraftPrice();
}

bool BoosterDraftManager::CanGetBoosterDraftDiscount() const {
    return Today() - ManagerUtility::GetManager<SetReleaseManagers>()->GetPreviousSetReleaseDay() > 2;
}

std::shared_ptr<Types::Set> BoosterDraftManager::GetBoosterDraftSet() const {
    const auto* releases = ManagerUtility::GetManager<SetReleaseManagers>();
    if (CanGetBoosterDraftDiscount()) return releases->GetNextSetToRelease();
    const auto latest = releases->GetNLatestReleasedSets(1);
    return latest.empty() ? nullptr : latest.front();
}

bool BoosterDraftManager::CanCreateBoosterDraft() const {
    if (UpcomingBoosterDraftBooked()) return false;
    if (!ManagerUtility::GetManager<InventoryManager>()->CheckIfHaveEnoughBalance(BoosterDraftPrice())) return false;
    const auto set = GetBoosterDraftSet();
    if (!set || set->id == lastBoosterDraftSetId) return false;
    return ManagerUtility::GetManager<SetReleaseManagers>()->GetNextSetToRelease() != nullptr;
}

void BoosterDraftManager::CreateBoosterDraftForTurn(std::int32_t turn) {
    const auto set = GetBoosterDraftSet();
    ManagerUtility::GetManager<InventoryManager>()->SubtractBalance(BoosterDraftPrice(), false, true, true);
    upcomingBoosterDraftTurn = turn;
    if (set) lastBoosterDraftSetId = set->id;
}

bool BoosterDraftManager::UpcomingBoosterDraftBooked() const { return upcomingBoosterDraftTurn >= Today(); }
