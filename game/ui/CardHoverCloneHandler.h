#pragma once
#include <climits>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Decimal.h"
#include "game/core/types/CardTypes.h"

// The hover view of a card: the card under the cursor shown large with its details; built with the
// hover panels.
class CardHoverCloneHandler : public engine::Component {
public:
    // Shows the copy with those options; no market price override shows the copy's own price.
    virtual void StartFocus(const std::shared_ptr<Types::PhysicalCard>& cardToSet, bool tooltipInfo, bool purchasedAt,
                            bool priceHistory, bool threeDView, float pitchOffset, const std::optional<engine::Decimal>& marketPriceOverride);
    virtual void StartFocus(const std::shared_ptr<Types::LegendaryCard>& legendaryCard);
    // Ends the view when it shows that copy.
    virtual void EndFocus(const std::shared_ptr<Types::PhysicalCard>& physicalCard);
    // Ends any view.
    virtual void EndFocusRoutine();
    // The torn-name overlay on the shown card.
    virtual void EnableCardNameTear();
    // The preview of a sale tag.
    virtual void SetTag(const std::shared_ptr<Types::Tag>& tag);
};
