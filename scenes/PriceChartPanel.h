#pragma once

#include "engine/math/Vector2.h"

class CardPriceChartManager;
namespace engine {
class GameObject;
}

// A card's price chart on a screen: a dark panel with its title, the plot with its ticks, and the
// point each day draws. The laptop's inspection view and the card hover panel both show one.
namespace PriceChartPanel {

struct Layout {
    engine::Vector2 anchor;        // of the panel in its parent, also its pivot's side
    engine::Vector2 position;      // of the panel
    engine::Vector2 panelSize;
    engine::Vector2 plotSize;
    engine::Vector2 plotPosition;  // of the plot's bottom left corner in the panel
    int titleSize = 34;
    int labelSize = 22;
};

CardPriceChartManager& Build(engine::GameObject& parent, const Layout& layout);

}  // namespace PriceChartPanel
