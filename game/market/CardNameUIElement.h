#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/core/Types.h"
#include "game/ui/GenericUIButton.h"

class CursorManager;
namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace MwButtons {

// One named line of a list: a checkout line (an item of the cart, with its price and a control
// that takes it out of the cart) or a card line with a tick box. Pointing at a line of a card
// or a booster shows it in the card hover preview.
class CardNameUIElement : public GenericUIButton {
public:
    engine::Ref<engine::GameObject> hoverCloneParent;
    engine::Ref<GenericUIButton> cartRemovalButton;
    engine::Ref<engine::Text> price;
    engine::Ref<CursorManager> cursorManager;
    std::shared_ptr<Types::PhysicalCard> card;
    std::shared_ptr<Types::Booster> booster;
    std::shared_ptr<Types::LegendaryCard> legendary;
    std::string textString;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> shinyIcon;
    engine::Ref<engine::GameObject> checkBox;
    engine::Ref<engine::GameObject> tick;
    std::shared_ptr<Types::MarketplaceListing> listing;

    void HandleAwake() override;
    void HandleFocusStart() override;
    void HandleFocusEnd() override;
    void HandleSelection() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetPhysicalCard(const std::shared_ptr<Types::PhysicalCard>& copy, bool lightVariant, engine::GameObject* hoverClone);
    void SetBooster(const std::shared_ptr<Types::Booster>& boosterToSet, engine::GameObject* hoverClone);
    void SetDecoration(const std::shared_ptr<Types::Decoration>& decoration, engine::GameObject* hoverClone);
    void SetCardGameIslandTicket(engine::GameObject* hoverClone);
    void SetLegendaryCard(Types::LegendaryCardUnlock unlockCondition, engine::GameObject* hoverClone);
    void SetTag(const std::shared_ptr<Types::Tag>& tag, engine::GameObject* hoverClone);
    void SetPhysicalCardWithTick(const std::shared_ptr<Types::PhysicalCard>& copy, bool ticked, engine::GameObject* hoverClone);
    void RemoveThisFromCart();
    void SetTextColliderSize() {}

private:
    void Fill(const std::string& line, const engine::Color& colour, engine::GameObject* hoverClone);
    // Every line but a tick line: no shiny icon, no tick box, and its removal control takes it out of the cart.
    void PrepareCartLine();
    void EndPreview();
};

}  // namespace MwButtons
