#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

// The header of one shop's lines on the checkout page: its name and its bulk discount.
class CheckoutShopHandler : public engine::Component {
public:
    engine::Ref<engine::Text> shopName;
    engine::Ref<engine::Text> shopDiscount;
};
