#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/Types.h"
#include "game/ui/GenericUIButton.h"

class CardIconsHandler;
class CardPriceUiElement;
class LaptopUIManager;
class MarketplaceManager;
namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The cart marker of a marketplace tile: a tick when the offer is in the cart, a cart symbol
// when it is not.
class CartButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> tickImage;
    engine::Ref<engine::GameObject> cartImage;
    std::vector<engine::Ref<engine::Image>> backgroundImages;
    bool inCart = false;

    void ToggleInCartUI(bool toggle);
    // The hover look of an offer not in the cart.
    void ToggleParentFocus(bool toggle);
};

namespace MwButtons {

// One offer on a shop page. Selecting it puts the offer into the cart or takes it out; a touch
// that began a scroll of the list does not.
class ShopCardCollider : public GenericUIButton {
public:
    std::shared_ptr<Types::MarketplaceListing> listing;
    engine::Ref<MarketplaceManager> marketplaceManager;
    engine::Ref<LaptopUIManager> laptopUIManager;
    engine::Ref<engine::GameObject> newIndicator;
    engine::Ref<CardPriceUiElement> price;
    engine::Ref<engine::Text> inCollection;
    engine::Ref<engine::Text> daysLeft;
    engine::Ref<engine::Text> discount;
    engine::Ref<engine::GameObject> dealOfTheDay;
    engine::Ref<CartButton> cartButton;
    engine::Ref<engine::GameObject> cardImage;
    engine::Ref<engine::GameObject> legendaryImage;
    engine::Ref<engine::GameObject> fireParticles;
    engine::Ref<engine::GameObject> tagImage;
    engine::Ref<engine::GameObject> boosterImage;
    engine::Ref<engine::GameObject> decorationImage;
    engine::Ref<engine::GameObject> airlineParent;
    engine::Ref<engine::GameObject> cardHighlight;
    engine::Ref<engine::GameObject> boosterHighlight;
    engine::Ref<engine::GameObject> decorationHighlight;
    engine::Ref<CardIconsHandler> cardIconsHandler;
    engine::Ref<engine::GameObject> binderIndicatorParent;
    engine::Ref<engine::GameObject> cardInBinder;
    engine::Ref<engine::GameObject> shinyInBinder;
    bool touchedWhileScrolling = false;
    // The list's scroll area, set when the shop page makes the tile.
    engine::Ref<engine::RectTransform> ScrollContainer;

    void HandleFocusUpdate() override;
    void HandleFocusStart() override;
    void HandleFocusEnd() override;
    void HandleSelection() override;

    void SetListing(const std::shared_ptr<Types::MarketplaceListing>& listingToSet, MarketplaceManager* manager);
};

}  // namespace MwButtons
