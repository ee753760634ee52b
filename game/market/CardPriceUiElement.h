#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Decimal.h"

namespace engine {
class Text;
}

// The small price display of marketplace tiles and card hover views: one price, or a price
// coloured against a second one it is compared with.
class CardPriceUiElement : public engine::Component {
public:
    engine::Ref<engine::Text> price;
    engine::Ref<engine::Text> purchasedPrice;
    // The layout is read once, at the first use.
    bool initialized = false;

    void SetUpElement(const engine::Decimal& amount);
    // The main price in the positive colour when the other is lower, negative when higher.
    void SetUpElementForComparison(const engine::Decimal& mainPrice, const engine::Decimal& comparedPrice);

private:
    void Initialize();
};
