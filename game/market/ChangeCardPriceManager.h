#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "game/core/types/CardTypes.h"

// The news events and the nightly price step. The question the card icons ask is declared
// here; the events themselves are built with the news schedule.
class ChangeCardPriceManager : public engine::Component {
public:
    bool CardIsInNewsEvents(const std::shared_ptr<Types::PhysicalCard>& card) const;
    void FudgeEventsForTimeSkip();
    // How many news events to create today.
    std::int32_t CheckHowManyNewEvents();
    // Adds one news event for the day.
    void CreateNewGlobalEvent(std::int32_t currentDay);
};
