#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/Types.h"

class UIElementAnimate;
namespace engine {
class GameObject;
class Text;
}  // namespace engine

// One tile of the end-of-day price report: the owned copy and the money its price moved by
// tonight, in the colour of a rise or a fall, flashing with the latest change.
class ChangedCardUIElement : public engine::Component {
public:
    engine::Ref<engine::GameObject> cardUiElement;  // carries the card face (CardImageHandler)
    engine::Ref<UIElementAnimate> priceChangeAnimation;
    engine::Ref<engine::Text> amountOfChange;
    float maxFontSize = 50.0f;
    float minFontSize = 30.0f;
    float maxMoneySize = 5.0f;

    void SetUp(const Types::ChangedCard& changed, bool recentPositiveChange);
    void StartPriceChangeAnimation(bool positive);
};
