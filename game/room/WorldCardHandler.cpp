#include "game/room/WorldCardHandler.h"

#include "engine/core/NotBuiltYet.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/cards/CardLibraryManager.h"

namespace {
void Show(const engine::Ref<engine::MeshRenderer>& renderer, std::shared_ptr<engine::Texture> texture) {
    if (engine::MeshRenderer* r = renderer.Get()) r->material()->SetMainTexture(std::move(texture));
}
}  // namespace

void WorldCardHandler::SetCard(const std::shared_ptr<Types::PhysicalCard>& copy) {
    physicalCard = copy;
    if (!copy || !copy->card) return;
    const Types::Card& card = *copy->card;
    Show(cardFrame, CardLibraryManager::GetCardTemplateTexture(card));
    Show(cardArt, CardLibraryManager::GetCardArtTexture(card).texture);
    Show(cardPower, CardLibraryManager::GetPowerTexture(card.power));
    if (card.ability) Show(cardAbility, CardLibraryManager::GetAbilityTexture(card.ability->id));
    NOT_BUILT_YET("WorldCardHandler::SetCard (texts, set letter, colour-blind label, damage, shine and art fitting)");
}
