#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/Types.h"

// The laptop screen. The day's choice of shops is read by the news schedule; the screen itself
// is built with the laptop.
class LaptopUIManager : public engine::Component {
public:
    // The day's shops, in home-page order.
    std::vector<std::shared_ptr<Types::MarketplaceShop>> shopsToRenderThisTurn;

    const std::vector<std::shared_ptr<Types::MarketplaceShop>>& ShopsToRenderThisTurn() const { return shopsToRenderThisTurn; }
};
