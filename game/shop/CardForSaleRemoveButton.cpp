/*
 * Takes a card off its stand when the stand's label is selected, and recolours that label while it
 * has focus. Start has to run before the focus handlers, because it captures the colour that
 * losing focus restores. The removal goes through the stands' manager, so that the listing and the
 * stand are cleared together.
 */
#include "game/shop/CardForSaleRemoveButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerUtility.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/shop/CreateCardForSale.h"

void CardForSaleRemoveButton::Start() {
    WorldCollider::Start();
    if (engine::Text* label = text.Get()) {
        defaultColor = label->color;
        // Only the stored resting colour gets this alpha; the label keeps its own until a focus
        // ends for the first time.
        defaultColor.a = 0.6f;
    }
}

void CardForSaleRemoveButton::HandleSelection() {
    const engine::GameObject* stand = parent.Get();
    const auto* display = stand ? stand->GetComponent<CreateCardForSale>() : nullptr;
    if (!display || !display->currentListing) return;  // selectable only while its stand holds a card
    CardsForSaleManager* manager = nullptr;
    if (const engine::GameObject* holder = cardForSaleManager.Get()) manager = holder->GetComponent<CardsForSaleManager>();
    if (!manager) manager = ManagerUtility::GetManager<CardsForSaleManager>();
    manager->RemoveCardFromSale(display->currentListing->card, true);
}

void CardForSaleRemoveButton::HandleFocusStart() {
    if (engine::Text* label = text.Get()) label->color = focusColor;
}

void CardForSaleRemoveButton::HandleFocusEnd() {
    if (engine::Text* label = text.Get()) label->color = defaultColor;
}
