/*
 * Puts a card copy's face on screen and lays a power and an ability sticker over it where the
 * caller overrides the printed values.
 */
#include "game/islandtrip/BattlingCardElements.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/room/CardImageHandler.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* o = object.Get()) o->SetActive(show);
}

}  // namespace

// This only switches stickers on: passing kNoOverride leaves a sticker from an earlier card as it
// was, so call ResetElements before reusing the element for another card.
void BattlingCardElements::SetCard(const std::shared_ptr<Types::PhysicalCard>& card, std::int32_t overridePower,
                                   std::int32_t overrideAbility) {
    if (CardImageHandler* face = cardImageHandler.Get()) face->SetPhysicalCard(card);
    if (overrideAbility != kNoOverride) SetAbility(overrideAbility);
    if (overridePower != kNoOverride) SetPower(overridePower);
}

void BattlingCardElements::SetAbility(std::int32_t abilityId) {
    Show(abilityStickerParent, true);
    // An id outside abilitySprites keeps the icon's previous sprite, though the sticker itself has
    // already been shown.
    engine::Image* icon = abilityStickerIcon.Get();
    // A catalogue without its pictures (a test's) leaves the sticker blank.
    if (icon && abilityId >= 0 && static_cast<std::size_t>(abilityId) < CardLibraryManager::abilitySprites.size())
        icon->sprite = CardLibraryManager::GetAbilitySprite(abilityId);
}

void BattlingCardElements::SetPower(std::int32_t power) {
    Show(powerStickerParent, true);
    if (engine::Text* amount = powerStickerAmount.Get()) amount->SetText(std::to_string(power));
}

void BattlingCardElements::ResetElements() {
    Show(powerStickerParent, false);
    Show(abilityStickerParent, false);
}
