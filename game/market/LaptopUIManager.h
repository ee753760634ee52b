#pragma once
#include <cfloat>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/ObjectTemplate.h"
#include "game/core/Types.h"

class MarketplaceManager;
class ScrollContainerLogic;
class UIElementAnimate;
namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

// The laptop's marketplace site: a home page with a button for each of the day's shops, a shop
// page with the shop's offers as tiles that go into and out of the cart, and a checkout page
// listing the cart by shop with its discounts, the fee and the total, from which the cart is
// paid. The laptop's UI state enables it, and every enable shows the page it was left on.
class LaptopUIManager : public engine::Component {
public:
    enum class MarketplaceUiState : std::int32_t { Home = 0, Shop = 1, Checkout = 2 };
    using ListingRef = std::shared_ptr<Types::MarketplaceListing>;
    using ShopRef = std::shared_ptr<Types::MarketplaceShop>;

    engine::Ref<MarketplaceManager> marketplaceManager;
    engine::Ref<engine::Text> cartCount;
    engine::Ref<engine::Text> cartCost;
    engine::Ref<engine::Image> cartImage;
    engine::Ref<engine::GameObject> cartImageParent;
    engine::Ref<engine::GameObject> notificationHex;
    std::shared_ptr<engine::Sprite> emptyCart;
    std::shared_ptr<engine::Sprite> fullCart;
    // The home page's slots; each slot's first child is a shop button.
    std::vector<engine::Ref<engine::GameObject>> shopButtonSpawnPoints;
    std::vector<ListingRef> currentListings;
    engine::Ref<engine::GameObject> backToMenuButton;
    engine::Ref<engine::GameObject> homePageParent;
    engine::Ref<engine::GameObject> closeDazeButtonIndicator;
    engine::Ref<engine::GameObject> shopPageParent;
    engine::Ref<engine::GameObject> checkoutPageParent;
    engine::Ref<engine::GameObject> checkoutPageItemsInCartParent;
    engine::Ref<engine::GameObject> checkoutPageNoItemsInCartParent;
    engine::Ref<engine::Text> checkoutPageNoItemsInCartText;
    engine::Ref<engine::GameObject> shopPageScrollParent;
    engine::Ref<ScrollContainerLogic> shopPageScrollContainer;
    engine::Ref<engine::GameObject> checkoutScrollParent;
    engine::Ref<ScrollContainerLogic> checkoutPageScrollContainer;
    ObjectTemplate shopCardTemplate;
    ObjectTemplate checkoutLineTemplate;
    ObjectTemplate checkoutShopTemplate;
    engine::Ref<engine::GameObject> hoverCloneParent;
    engine::Ref<engine::Text> processingFeeText;
    // The other parts of the total, each on a line of its own: the items at their discounted
    // prices, and the shipping (one parcel per shop).
    engine::Ref<engine::Text> itemsCostText;
    engine::Ref<engine::Text> shippingCostText;
    engine::Ref<engine::Text> totalCostText;
    engine::Ref<engine::Text> currentShopName;
    engine::Ref<engine::Text> currentShopDiscount;
    engine::Ref<engine::Text> discountStaticText;
    engine::Ref<engine::Text> currentShopDeliveryTime;
    engine::Ref<engine::GameObject> failedCheckoutParent;
    engine::Ref<engine::GameObject> successfulCheckoutParent;
    engine::Ref<engine::Text> successfulCheckoutText;
    engine::Ref<engine::GameObject> successfulCheckoutPart1;
    engine::Ref<engine::GameObject> successfulCheckoutPart2;
    engine::Ref<engine::Text> failedCheckoutMessage;
    engine::Ref<engine::Image> shopHeader;
    // Age of the checkout's result notice; the largest float while none shows.
    float notificationTimer = FLT_MAX;
    float notificationTimerMax = 2.0f;
    // The day's opening: the first button at 0.6 s, then one every 0.1 s.
    float timeToStartShopIconAnimations = 0.6f;
    float shopIconTimer = FLT_MAX;
    float shopIconTimerMax = 0.0f;
    float shopIconTimerInterval = 0.1f;
    std::int32_t nextIconToAnimate = 0;
    engine::Ref<engine::GameObject> marrowscapeLogo;
    bool decorationShopUnlocked = true;
    // The laptop has been opened since the day's listing event.
    bool openedThisTurn = false;
    MarketplaceUiState currentState = MarketplaceUiState::Home;
    ShopRef currentShop;
    // The day's shops, in home-page order.
    std::vector<ShopRef> shopsToRenderThisTurn;
    std::int32_t lastShopIndexSelected = 0;

    // What the pages show now (for the screen's own controls and for tests).
    std::vector<engine::Ref<engine::GameObject>> renderedTiles;
    std::vector<engine::Ref<engine::GameObject>> renderedCheckoutLines;

    const std::vector<ShopRef>& ShopsToRenderThisTurn() const { return shopsToRenderThisTurn; }

    void Start() override;
    void OnEnable() override;
    void Update() override;

    void RenderCurrentState();
    // From the home page the laptop closes; from another page it goes home.
    void BackButtonPressed();
    void BackToHome();
    // With a controller on the checkout page this pays; otherwise it shows the checkout page.
    void GoToCheckout();
    void OpenShop(const ShopRef& shop);
    void OpenCardOrBoosterShop(const ShopRef& shop);
    void OpenDecorationOrAirlineShop(const ShopRef& shop);
    std::vector<ListingRef> GetListingsForShop(const Types::MarketplaceShop& shop) const;
    // Picks the day's shops for the home page; run at each release of the day's offers.
    void ChooseShopsToRenderForTurn();
    // The cart icon: its count and the cart's total.
    void UpdateCartIcon();
    // The open shop's bulk-discount box.
    void UpdateShopDiscount();
    // The tile's picture for the kind of offer.
    static void SetListingImage(const ListingRef& listing, engine::GameObject& tile);
    void HandleSuccessfulCheckout();
    // The failure notice with the reason, in place of the success notice.
    void HandleFailedCheckout(const std::string& message);
    void OpenFirstTimeForTurn();
    void StartNewTurn() { openedThisTurn = false; }

private:
    MarketplaceManager& Market();
    void RenderHomePage();
    void RenderShopPage();
    void RenderCheckoutPage();
    void StartOpeningAnimation();
    void AnimateShopIcons();
    void AnimateNotificationBox();
    void FocusShopButtonLater(std::size_t slot);
    std::string lastDiscountText;
};
