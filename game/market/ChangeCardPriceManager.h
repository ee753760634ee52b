#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/core/types/CardTypes.h"
#include "game/core/types/MarketTypes.h"

// The news events and the nightly price step. The question the card icons ask is declared
// here; the events themselves are built with the news schedule.
class ChangeCardPriceManager : public engine::Component {
public:
    // News events the player has read.
    std::int32_t nSeenEvents = 0;

    std::int32_t NSeenEvents() const { return nSeenEvents; }
    // Stores the count; above 50 it completes the news achievement.
    void SetNSeenEvents(std::int32_t value);
    // The news-event state as the save slot keeps it, and back.
    std::shared_ptr<Types::CardPriceChangesDto> GetCardPriceChangesForSaveFile() const;
    void LoadCardPriceChanges(const std::shared_ptr<Types::CardPriceChangesDto>& saved);
    bool CardIsInNewsEvents(const std::shared_ptr<Types::PhysicalCard>& card) const;
    // The ongoing news events but the shop's own tournament news.
    std::vector<std::shared_ptr<Types::GlobalEvent>> GetPhoneEvents() const;
    void FudgeEventsForTimeSkip();
    // How many news events to create today.
    std::int32_t CheckHowManyNewEvents();
    // Adds one news event for the day.
    void CreateNewGlobalEvent(std::int32_t currentDay);
    // The night's price step.
    void GlobalEventPriceChanges();
    // The end-of-day screen's step of tonight's price changes on the player's cards; when done
    // it moves the screen on to its next step.
    engine::Routine RenderChangedCards();
};
