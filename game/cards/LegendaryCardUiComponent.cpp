/*
 * Swaps the flat picture of one legendary into cardImage; without an image, or without a mapping
 * for that unlock, the picture stays as it was.
 */
#include "game/cards/LegendaryCardUiComponent.h"

#include "engine/ui/Image.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/core/ManagerUtility.h"

void LegendaryCardUiComponent::SetLegendary(Types::LegendaryCardUnlock unlockCondition) {
    engine::Image* image = cardImage.Get();
    const auto* legendaries = ManagerUtility::GetManager<LegendaryCardManager>();
    if (!image) return;
    if (const auto* mapping = legendaries->MaterialMappingFor(unlockCondition)) image->sprite = mapping->sprite;
}
