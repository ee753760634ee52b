#include "game/market/ShopButtonHandler.h"

#include <algorithm>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerUtility.h"
#include "game/market/LaptopUIManager.h"

namespace MwButtons {

void ShopButtonHandler::Start() {
    if (!laptopUIManager) laptopUIManager = ManagerUtility::FindManager<LaptopUIManager>();
}

void ShopButtonHandler::HandleSelection() {
    if (!laptopUIManager) laptopUIManager = ManagerUtility::FindManager<LaptopUIManager>();
    if (LaptopUIManager* laptop = laptopUIManager.Get(); laptop && shop) laptop->OpenShop(shop);
}

void ShopButtonHandler::SetShopUI(const std::shared_ptr<Types::MarketplaceShop>& shopToSet) {
    shop = shopToSet;
    if (!shop) return;
    if (engine::Text* name = shopName.Get()) name->SetText(shop->LocalisedName());
    if (engine::Image* image = shopImage.Get()) image->sprite = shop->shopSprite;
}

void ShopButtonHandler::SetShopNotifications(const std::vector<std::shared_ptr<Types::MarketplaceListing>>& listings) {
    if (engine::Text* count = notificationCount.Get()) count->SetText(std::to_string(listings.size()));
    const bool unseen = std::any_of(listings.begin(), listings.end(), [](const auto& l) { return l && !l->seen; });
    if (engine::Image* badge = notificationImage.Get()) badge->sprite = unseen ? notificationHex : noNotificationHex;
}

}  // namespace MwButtons
