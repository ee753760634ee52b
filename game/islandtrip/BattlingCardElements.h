#pragma once
#include <climits>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/CardTypes.h"

class CardImageHandler;
namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// A card face of the island card game with its two stickers: the power a card fights with and the
// ability it took, each shown only when it differs from what the card prints.
class BattlingCardElements : public engine::Component {
public:
    // The stickers' "show the card's own" value.
    static constexpr std::int32_t kNoOverride = INT_MIN;

    engine::Ref<engine::GameObject> powerStickerParent;
    engine::Ref<engine::GameObject> abilityStickerParent;
    engine::Ref<engine::Image> abilityStickerIcon;
    engine::Ref<engine::Text> powerStickerAmount;
    engine::Ref<CardImageHandler> cardImageHandler;

    // Shows the copy, then the ability sticker unless `overrideAbility` is kNoOverride, then the
    // power sticker unless `overridePower` is.
    void SetCard(const std::shared_ptr<Types::PhysicalCard>& card, std::int32_t overridePower,
                 std::int32_t overrideAbility);
    // Shows the ability sticker with that ability's picture.
    void SetAbility(std::int32_t abilityId);
    // Shows the power sticker with that number.
    void SetPower(std::int32_t power);
    // Hides the power and ability stickers.
    void ResetElements();
};
