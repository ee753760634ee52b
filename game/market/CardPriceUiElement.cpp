#include "game/market/CardPriceUiElement.h"

#include "engine/core/NotBuiltYet.h"

void CardPriceUiElement::SetUpElement(engine::Decimal shownPrice) {
    (void)shownPrice;
    NOT_BUILT_YET("CardPriceUiElement::SetUpElement");
}

void CardPriceUiElement::SetUpElementForComparison(engine::Decimal mainPrice, engine::Decimal comparedPrice) {
    (void)mainPrice;
    (void)comparedPrice;
    NOT_BUILT_YET("CardPriceUiElement::SetUpElementForComparison");
}
