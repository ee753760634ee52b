#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Decimal.h"

namespace engine {
class Text;
}

// The small price display of marketplace tiles and the card hover view; built with the card
// inspection view.
class CardPriceUiElement : public engine::Component {
public:
    engine::Ref<engine::Text> price;
    engine::Ref<engine::Text> purchasedPrice;

    // Shows the price.
    void SetUpElement(engine::Decimal shownPrice);
    // Shows both prices, colouring the main one against the other.
    void SetUpElementForComparison(engine::Decimal mainPrice, engine::Decimal comparedPrice);
};
