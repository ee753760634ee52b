#include "game/market/ShopCardCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/InventoryManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/MathUtilities.h"
#include "game/core/ToTextUtilities.h"
#include "game/market/CardPriceUiElement.h"
#include "game/market/LaptopUIManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/room/AudioManager.h"
#include "game/room/CardIconsHandler.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/ScreenSizeUtility.h"
#include "game/ui/ScrollContainerLogic.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}
}  // namespace

void CartButton::ToggleInCartUI(bool toggle) {
    inCart = toggle;
    Show(tickImage, toggle);
    Show(cartImage, !toggle);
    if (backgroundImages.size() > 1)
        if (engine::Image* second = backgroundImages[1].Get())
            second->color = toggle ? ToTextUtilities::GetNegativeColour() : ToTextUtilities::GetPositiveColour();
}

void CartButton::ToggleParentFocus(bool toggle) {
    if (inCart) return;
    for (const auto& image : backgroundImages)
        if (engine::Image* i = image.Get()) i->gameObject()->SetActive(toggle);
    Show(cartImage, toggle);
}

namespace MwButtons {

void ShopCardCollider::HandleFocusUpdate() {
    const InputManager* input = inputManager.Get();
    if (!input || !input->OnMobile() || !laptopUIManager) return;
    if (const ScrollContainerLogic* list = laptopUIManager->shopPageScrollContainer.Get())
        if (std::fabs(list->goalScrollAmount - list->currentScrollAmount) > 0.5f) touchedWhileScrolling = true;
}

void ShopCardCollider::HandleFocusStart() {
    if (CartButton* cart = cartButton.Get()) cart->ToggleParentFocus(true);
}

void ShopCardCollider::HandleFocusEnd() {
    if (CartButton* cart = cartButton.Get()) cart->ToggleParentFocus(false);
    touchedWhileScrolling = false;
}

void ShopCardCollider::HandleSelection() {
    const InputManager* input = inputManager.Get();
    if (input && input->OnMobile() && touchedWhileScrolling) return;
    // The page's header covers the top quarter of the screen.
    if (const CursorManager* cursor = cursorManager.Get())
        if (const engine::GameObject* pointer = cursor->cursorObject.Get()) {
            const float height = ScreenSizeUtility::GetScreenSize().y;
            if (height > 0.0f && pointer->transform()->position().y >= 0.75f * height) return;
        }
    MarketplaceManager* market = marketplaceManager.Get();
    if (!market || !listing) return;
    market->ToggleItemInCart(listing);
    const bool nowInCart = market->InCart(listing);
    if (UiSoundPlayer* audio = audioManager.Get()) audio->PlayUiSound(nowInCart ? "DazeAdd" : "DazeRemove");
    if (CartButton* cart = cartButton.Get()) cart->ToggleInCartUI(nowInCart);
}

void ShopCardCollider::SetListing(const std::shared_ptr<Types::MarketplaceListing>& listingToSet, MarketplaceManager* manager) {
    listing = listingToSet;
    marketplaceManager = manager;
    if (!laptopUIManager) laptopUIManager = ManagerUtility::FindManager<LaptopUIManager>();
    if (!listing) return;
    if (CardPriceUiElement* element = price.Get()) element->SetUpElement(listing->price);
    Show(newIndicator, !listing->seen);
    if (CartButton* cart = cartButton.Get()) cart->ToggleInCartUI(manager && manager->InCart(listing));
    listing->seen = true;

    for (const auto* kind : {&dealOfTheDay, &cardImage, &legendaryImage, &tagImage, &boosterImage, &decorationImage,
                             &airlineParent, &cardHighlight, &boosterHighlight, &decorationHighlight, &binderIndicatorParent})
        Show(*kind, false);
    if (engine::Text* box = discount.Get()) box->gameObject()->SetActive(false);
    if (engine::Text* days = daysLeft.Get()) days->gameObject()->SetActive(false);

    if (listing->legendaryCard) {
        Show(legendaryImage, true);
        Show(cardHighlight, true);
    } else if (listing->IsBoosterAd()) {
        Show(boosterImage, true);
        Show(boosterHighlight, true);
    } else if (listing->IsCardAd()) {
        Show(cardImage, true);
        if (CardIconsHandler* icons = cardIconsHandler.Get()) icons->SetIconsForCard(listing->card);
        Show(cardHighlight, true);
        const auto* inventory = ManagerUtility::FindManager<InventoryManager>();
        const auto binder = inventory ? inventory->GetBinderCards() : std::vector<InventoryManager::CardRef>{};
        if (!binder.empty()) {
            Show(binderIndicatorParent, true);
            const auto sameCard = [&](const auto& copy) { return copy && copy->card && copy->card->id == listing->card->card->id; };
            const bool shiny = std::any_of(binder.begin(), binder.end(), [&](const auto& c) { return sameCard(c) && c->shiny; });
            const bool any = std::any_of(binder.begin(), binder.end(), sameCard);
            Show(shinyInBinder, shiny);
            Show(cardInBinder, !shiny && any);
        }
    } else if (listing->airlineTicket) {
        Show(airlineParent, true);
    } else if (listing->IsDecorationAd()) {
        Show(decorationImage, true);
        Show(decorationHighlight, true);
        if (engine::Text* days = daysLeft.Get()) {
            days->gameObject()->SetActive(true);
            days->SetText(std::to_string(listing->turnsUntilExpiry) + " " +
                          ToTextUtilities::GetTurnUnit(listing->turnsUntilExpiry != 1));
        }
        if (listing->discount) {
            Show(dealOfTheDay, true);
            // An offer without a market price has no share to take off.
            if (engine::Text* box = discount.Get(); box && listing->marketPrice != engine::Decimal(0)) {
                const engine::Decimal off = (engine::Decimal(1) - MathUtilities::RoundToFiveCents(listing->price / listing->marketPrice)) *
                                            engine::Decimal(100);
                box->gameObject()->SetActive(true);
                box->SetText("-" + off.ToString() + "%");
            }
        }
    }
}

}  // namespace MwButtons
