#include "game/market/ChangeCardPriceManager.h"

#include "engine/core/NotBuiltYet.h"
#include "game/core/AchievementUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/flow/TurnSummaryManager.h"

bool ChangeCardPriceManager::CardIsInNewsEvents(const std::shared_ptr<Types::PhysicalCard>& card) const {
    (void)card;
    NOT_BUILT_YET("ChangeCardPriceManager::CardIsInNewsEvents");
    return false;
}

void ChangeCardPriceManager::SetNSeenEvents(std::int32_t value) {
    nSeenEvents = value;
    if (nSeenEvents > 50) AchievementUtility::CompleteAchievement(AchievementUtility::AchievementCondition::ReadNewsEvents);
}

std::shared_ptr<Types::CardPriceChangesDto> ChangeCardPriceManager::GetCardPriceChangesForSaveFile() const {
    NOT_BUILT_YET("ChangeCardPriceManager::GetCardPriceChangesForSaveFile");
    return nullptr;
}

void ChangeCardPriceManager::LoadCardPriceChanges(const std::shared_ptr<Types::CardPriceChangesDto>&) {
    NOT_BUILT_YET("ChangeCardPriceManager::LoadCardPriceChanges");
}

void ChangeCardPriceManager::FudgeEventsForTimeSkip() { NOT_BUILT_YET("ChangeCardPriceManager::FudgeEventsForTimeSkip"); }

std::int32_t ChangeCardPriceManager::CheckHowManyNewEvents() {
    NOT_BUILT_YET("ChangeCardPriceManager::CheckHowManyNewEvents");
    return 0;
}

void ChangeCardPriceManager::CreateNewGlobalEvent(std::int32_t currentDay) {
    (void)currentDay;
    NOT_BUILT_YET("ChangeCardPriceManager::CreateNewGlobalEvent");
}

std::vector<std::shared_ptr<Types::GlobalEvent>> ChangeCardPriceManager::GetPhoneEvents() const {
    NOT_BUILT_YET("ChangeCardPriceManager::GetPhoneEvents");
    return {};
}

void ChangeCardPriceManager::GlobalEventPriceChanges() { NOT_BUILT_YET("ChangeCardPriceManager::GlobalEventPriceChanges"); }

engine::Routine ChangeCardPriceManager::RenderChangedCards() {
    NOT_BUILT_YET("ChangeCardPriceManager::RenderChangedCards");
    // Nothing to show yet: the screen goes straight on.
    if (auto* summary = ManagerUtility::FindManager<TurnSummaryManager>()) summary->ShowNextSummaryType();
    co_return;
}
