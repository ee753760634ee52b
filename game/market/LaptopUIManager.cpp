#include "game/market/LaptopUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/NotBuiltYet.h"
#include "engine/ui/Text.h"

void LaptopUIManager::ChooseShopsToRenderForTurn() { NOT_BUILT_YET("LaptopUIManager::ChooseShopsToRenderForTurn"); }

void LaptopUIManager::UpdateCartIcon() { NOT_BUILT_YET("LaptopUIManager::UpdateCartIcon"); }

void LaptopUIManager::UpdateShopDiscount() { NOT_BUILT_YET("LaptopUIManager::UpdateShopDiscount"); }

void LaptopUIManager::HandleSuccessfulCheckout() { NOT_BUILT_YET("LaptopUIManager::HandleSuccessfulCheckout"); }

void LaptopUIManager::HandleFailedCheckout(const std::string& message) {
    notificationTimer = 0.0f;
    if (engine::GameObject* success = successfulCheckoutParent.Get()) success->SetActive(false);
    if (engine::GameObject* failure = failedCheckoutParent.Get()) failure->SetActive(true);
    if (engine::Text* text = failedCheckoutMessage.Get()) text->SetText(message);
}
