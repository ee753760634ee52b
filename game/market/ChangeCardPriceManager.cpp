#include "game/market/ChangeCardPriceManager.h"

#include "engine/core/NotBuiltYet.h"

bool ChangeCardPriceManager::CardIsInNewsEvents(const std::shared_ptr<Types::PhysicalCard>& card) const {
    (void)card;
    NOT_BUILT_YET("ChangeCardPriceManager::CardIsInNewsEvents");
    return false;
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
