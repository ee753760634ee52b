#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/NotBuiltYet.h"
#include "engine/math/Decimal.h"
#include "game/core/types/CardTypes.h"

// The scene's one card hover preview: an enlarged copy of the card the pointer rests on. Built
// with the hover panels.
class CardHoverCloneHandler : public engine::Component {
public:
    void StartFocus(const std::shared_ptr<Types::PhysicalCard>& card, bool tooltipInfo, bool purchasedAt, bool priceHistory,
                    bool threeDView, float pitchOffset, const engine::Decimal& marketPriceOverride) {
        (void)card, (void)tooltipInfo, (void)purchasedAt, (void)priceHistory, (void)threeDView, (void)pitchOffset,
            (void)marketPriceOverride;
        NOT_BUILT_YET("CardHoverCloneHandler::StartFocus");
    }
    void SetTag(const std::shared_ptr<Types::Tag>& tag) {
        (void)tag;
        NOT_BUILT_YET("CardHoverCloneHandler::SetTag");
    }
    void EndFocus(const std::shared_ptr<Types::PhysicalCard>& card) {
        (void)card;
        NOT_BUILT_YET("CardHoverCloneHandler::EndFocus");
    }
};
