#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Decimal.h"
#include "game/core/types/CardTypes.h"

// The end-of-day summary. The day's gains are reported to it already; the summary and the night
// are built with the end of the day.
class TurnSummaryManager : public engine::Component {
public:
    void AddMoneyGained(const engine::Decimal& amount);
    void AddCardCollected(const std::shared_ptr<Types::PhysicalCard>& card);
    // Moves the summary on to its next step.
    void ShowNextSummaryType();
};
