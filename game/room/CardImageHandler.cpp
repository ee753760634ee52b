#include "game/room/CardImageHandler.h"

#include "engine/core/NotBuiltYet.h"

void CardImageHandler::SetPhysicalCard(const std::shared_ptr<Types::PhysicalCard>& card) {
    (void)card;
    NOT_BUILT_YET("CardImageHandler::SetPhysicalCard");
}

void CardImageHandler::ToggleTrendingIndicator(bool toggle) {
    (void)toggle;
    NOT_BUILT_YET("CardImageHandler::ToggleTrendingIndicator");
}
