#pragma once
#include <memory>
#include <vector>

#include "game/core/types/CardTypes.h"

// Narrows card choices towards the cards that matter now: those the phone's news events or the
// player's accepted requests concern.
class LatticeUtility {
public:
    // The input cards that a news event's price change names, once for every such price change,
    // in event, price change and input order.
    static std::vector<std::shared_ptr<Types::PhysicalCard>> FilterCardsRelativeToGlobalEvents(
        const std::vector<std::shared_ptr<Types::PhysicalCard>>& input);
    static std::vector<std::shared_ptr<Types::Card>> FilterCardsRelativeToGlobalEvents(
        const std::vector<std::shared_ptr<Types::Card>>& input);
    // The input cards whose Mint, shiny copy would fill an accepted request, once per request.
    static std::vector<std::shared_ptr<Types::Card>> FilterCardsRelativeToRequests(
        const std::vector<std::shared_ptr<Types::Card>>& input);
};
