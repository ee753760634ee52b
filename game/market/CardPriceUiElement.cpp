#include "game/market/CardPriceUiElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/ToTextUtilities.h"

void CardPriceUiElement::Initialize() { initialized = true; }

void CardPriceUiElement::SetUpElement(const engine::Decimal& amount) {
    if (!initialized) Initialize();
    if (engine::Text* text = price.Get()) text->SetText(ToTextUtilities::GetMoneyToString(amount));
    if (engine::Text* second = purchasedPrice.Get()) second->gameObject()->SetActive(false);
}

void CardPriceUiElement::SetUpElementForComparison(const engine::Decimal& mainPrice, const engine::Decimal& comparedPrice) {
    if (!initialized) Initialize();
    if (engine::Text* text = price.Get()) {
        text->SetText(ToTextUtilities::GetMoneyToString(mainPrice));
        text->color = comparedPrice < mainPrice   ? ToTextUtilities::GetPositiveColour()
                      : comparedPrice > mainPrice ? ToTextUtilities::GetNegativeColour()
                                                  : ToTextUtilities::GetNeutralColour();
    }
    if (engine::Text* second = purchasedPrice.Get()) {
        second->gameObject()->SetActive(true);
        second->SetText(ToTextUtilities::GetMoneyToString(comparedPrice));
    }
}
