/*
 * Attaches a tag to a listing and works out its price afresh from the market, so repeated tagging
 * does not compound the factor.
 */
#include "game/core/MathUtilities.h"
#include "game/core/types/CardTypes.h"
#include "game/market/CardPriceManager.h"

namespace Types {

void CardStoreListing::SetTag(std::shared_ptr<Tag> newTag) {
    tag = std::move(newTag);
    const Decimal market = CardPriceManager::GetCardPrice(card->card->id, card->condition, card->shiny);
    price = MathUtilities::RoundToFiveCents(market * Decimal::FromFloat(tag->priceModifier));
}

}  // namespace Types
