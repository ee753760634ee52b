#pragma once
#include <cfloat>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/Types.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The laptop's marketplace site: its home page of the day's shops, the shop pages and the
// checkout page. The pages come with the laptop screen; what the marketplace and the news
// schedule ask of them is declared here.
class LaptopUIManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> failedCheckoutParent;
    engine::Ref<engine::GameObject> successfulCheckoutParent;
    engine::Ref<engine::Text> failedCheckoutMessage;
    // The day's shops, in home-page order.
    std::vector<std::shared_ptr<Types::MarketplaceShop>> shopsToRenderThisTurn;
    // Age of the checkout's result notice; the largest float while none shows.
    float notificationTimer = FLT_MAX;
    // The laptop has been opened since the day's listing event.
    bool openedThisTurn = false;

    const std::vector<std::shared_ptr<Types::MarketplaceShop>>& ShopsToRenderThisTurn() const {
        return shopsToRenderThisTurn;
    }
    // Picks the day's shops for the home page; run at each release of the day's offers.
    void ChooseShopsToRenderForTurn();
    // The cart icon: its count and the cart's total.
    void UpdateCartIcon();
    // The open shop's bulk-discount box.
    void UpdateShopDiscount();
    void HandleSuccessfulCheckout();
    // The failure notice with the reason, in place of the success notice.
    void HandleFailedCheckout(const std::string& message);
};
