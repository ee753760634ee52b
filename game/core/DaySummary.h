#pragma once
#include <cstdint>
#include <memory>

#include "engine/math/Decimal.h"
#include "game/core/types/CardTypes.h"

// The end-of-day summary as the subsystems see it: the day's results they report as they happen,
// and the steps a night event or price report takes when it is done. The day flow's
// `TurnSummaryManager` implements it; the subsystems find it through the registry
// (`ManagerUtility::FindImplementation`).
class DaySummary {
public:
    virtual ~DaySummary() = default;

    virtual void AddMoneyGained(const engine::Decimal& amount) = 0;
    virtual void AddCardCollected(const std::shared_ptr<Types::PhysicalCard>& card) = 0;
    virtual void AddDecorationGained() = 0;
    virtual void AddReputationGained(std::int32_t amount) = 0;
    // The next summary step; with forceTurnEnd a night event that stayed in the shop is over and
    // the next day starts. True when the day ended.
    virtual bool NextSummaryState(bool forceTurnEnd) = 0;
    virtual void ShowNextSummaryType() = 0;
    // Halfway through the blackout after a night event that stayed in the room.
    virtual void ResetRoomAfterNightEvent() = 0;

    // The scene's summary; a scene without one is an error.
    static DaySummary& Current();
};
