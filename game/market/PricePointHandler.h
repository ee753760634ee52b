#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/core/Types.h"
#include "game/ui/GenericUIButton.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace MwButtons {

// One day of a card's price chart: its marker, the line on to the next day, the purchase-day
// marker, and the hover rows of the day's price and the news behind a change.
class PricePointHandler : public GenericUIButton {
public:
    std::vector<engine::Ref<engine::GameObject>> enableIfTrending;
    engine::Ref<engine::Image> lineSprite;
    engine::Ref<engine::Image> trendingLineSprite;
    engine::Ref<engine::GameObject> linePivot;
    engine::Ref<engine::GameObject> point;
    engine::Ref<engine::GameObject> purchasedAtLine;
    engine::Ref<engine::Text> purchasedAtText;
    // How far the purchase label moves left in the chart's right half.
    float xOffset = 0.0f;

    // The line from this point towards the next; without a colour, negative for a fall and
    // positive otherwise.
    void RenderLine(const engine::Vector3& nextPosition, const engine::Vector3& lastPosition, float extraLength,
                    const std::optional<engine::Color>& colour = std::nullopt);
    // The news rows of the changes on the day the line leads into.
    void LoadPriceEvents(const std::vector<std::shared_ptr<Types::CardPriceEvent>>& events);
    // The first hover row: the day and its price.
    void SetPointHoverText(const std::string& dayLabel, const std::string& priceLabel);
    void ToggleCollision(bool toggle);
    void TogglePurchasedAtLine(bool toggle);
    // The marker reaches down from the point to the bottom of the plot.
    void SetPurchasedAtYOffset(float height);
    void OffsetPurchasedAtText();
};

}  // namespace MwButtons
