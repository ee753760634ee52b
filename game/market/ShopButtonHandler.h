#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/Types.h"
#include "game/ui/GenericUIButton.h"

class LaptopUIManager;
namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace MwButtons {

// A shop's button on the laptop's home page: its name, picture and the count of its offers,
// badged while any of them is unseen. Selecting it opens the shop.
class ShopButtonHandler : public GenericUIButton {
public:
    engine::Ref<engine::Text> shopName;
    std::shared_ptr<engine::Sprite> notificationHex;
    std::shared_ptr<engine::Sprite> noNotificationHex;
    engine::Ref<engine::Image> shopImage;
    engine::Ref<engine::Image> notificationImage;
    engine::Ref<engine::Text> notificationCount;
    engine::Ref<LaptopUIManager> laptopUIManager;
    std::shared_ptr<Types::MarketplaceShop> shop;

    void Start() override;
    void HandleSelection() override;
    void SetShopUI(const std::shared_ptr<Types::MarketplaceShop>& shopToSet);
    void SetShopNotifications(const std::vector<std::shared_ptr<Types::MarketplaceListing>>& listings);
};

}  // namespace MwButtons
