/*
 * Draws the copy's card face, turns the gap between its two prices into a signed, coloured amount,
 * and starts the flash last. SetUp works from the record alone, so the report can call it again on
 * the same tile when another change is added. The flash has its own argument and may differ in
 * colour from the amount.
 */
#include "game/market/ChangedCardUIElement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerUtility.h"
#include "game/core/MathUtilities.h"
#include "game/core/ToTextUtilities.h"
#include "game/market/TrendManager.h"
#include "game/room/CardImageHandler.h"
#include "game/ui/UIElementAnimate.h"

void ChangedCardUIElement::SetUp(const Types::ChangedCard& changed, bool recentPositiveChange) {
    if (auto* face = cardUiElement.Get())
        if (auto* image = face->GetComponent<CardImageHandler>()) {
            image->SetPhysicalCard(changed.card);
            image->ToggleTrendingIndicator(ManagerUtility::GetManager<TrendManager>()->CardIsTrending(*changed.card->card));
        }
    const engine::Decimal diff = changed.newPrice - changed.oldPrice;
    const bool positive = diff > engine::Decimal(0);  // no change reads as a fall
    // Kept free of its sign, which the text below writes itself.
    const engine::Decimal size = positive ? diff : engine::Decimal(0) - diff;
    // With the default sizes, a change of 2.50 gives a font of 40 and one of 10.00 gives 70.
    if (auto* text = amountOfChange.Get()) {
        // Not clamped: a change above maxMoneySize gets a font above maxFontSize.
        text->fontSize = minFontSize + (maxFontSize - minFontSize) * (size.ToFloat() / maxMoneySize);
        text->SetText((positive ? "+" : "-") + ToTextUtilities::GetMoneyToString(MathUtilities::RoundToFiveCents(size)));
        text->color = positive ? ToTextUtilities::GetPositiveColour() : ToTextUtilities::GetNegativeColour();
    }
    StartPriceChangeAnimation(recentPositiveChange);
}

void ChangedCardUIElement::StartPriceChangeAnimation(bool positive) {
    auto* flash = priceChangeAnimation.Get();
    if (!flash) return;
    flash->SetStartingColour(positive ? ToTextUtilities::GetPositiveColour() : ToTextUtilities::GetNegativeColour());
    flash->StartAnimation();
}
