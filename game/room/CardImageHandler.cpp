#include "game/room/CardImageHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/NotBuiltYet.h"
#include "engine/ui/Text.h"

void CardImageHandler::SetPhysicalCard(const std::shared_ptr<Types::PhysicalCard>& card) {
    physicalCard = card;
    shownCard = nullptr;
    // What stands without the card views: the copy's name, power and shine on the face's label.
    if (engine::Text* label = gameObject()->GetComponentInChildren<engine::Text>(true))
        label->SetText(card && card->card ? card->card->LocalisedName() + (card->shiny ? " *" : "") + "\n" +
                                                std::to_string(card->card->power)
                                          : std::string());
    NOT_BUILT_YET("CardImageHandler::SetPhysicalCard");
}

void CardImageHandler::ToggleTrendingIndicator(bool toggle) {
    (void)toggle;
    NOT_BUILT_YET("CardImageHandler::ToggleTrendingIndicator");
}

void CardImageHandler::SetCard(const std::shared_ptr<Types::Card>& catalogueCard) {
    shownCard = catalogueCard;
    physicalCard = nullptr;
    // What stands without the card views: the card's name and power on the face's label.
    if (engine::Text* label = gameObject()->GetComponentInChildren<engine::Text>(true))
        label->SetText(shownCard ? shownCard->LocalisedName() + "\n" + std::to_string(shownCard->power) : std::string());
    NOT_BUILT_YET("CardImageHandler::SetCard");
}
