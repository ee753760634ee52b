#include "game/room/WorldCardHandler.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/NotBuiltYet.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"

namespace {

void SetTexture(const engine::Ref<engine::MeshRenderer>& renderer, std::shared_ptr<engine::Texture> texture) {
    if (engine::MeshRenderer* r = renderer.Get(); r && texture) r->material()->SetMainTexture(std::move(texture));
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

void WorldCardHandler::ShowFace(const Types::Card& shown) {
    NOT_BUILT_YET("WorldCardHandler::SetCard (titles, damage, shine, colour-blind label)");
    SetActive(legendaryCardOverlay, false);
    if (const auto& face = legendaryCardBackground; face.Get()) face->gameObject()->SetActive(false);
    try {
        SetTexture(cardFrame, CardLibraryManager::GetCardTemplateTexture(shown));
        SetTexture(cardArt, CardLibraryManager::GetCardArtTexture(shown).texture);
        SetTexture(cardPower, CardLibraryManager::GetPowerTexture(shown.power));
        if (shown.ability) SetTexture(cardAbility, CardLibraryManager::GetAbilityTexture(shown.ability->id));
    } catch (const std::exception&) {
        // A picture the library lacks leaves that part of the card blank.
    }
}

void WorldCardHandler::SetCard(const std::shared_ptr<Types::PhysicalCard>& copy) {
    card = nullptr;
    legendaryCard.reset();
    physicalCard = copy;
    if (copy && copy->card) ShowFace(*copy->card);
}

void WorldCardHandler::SetCard(const std::shared_ptr<Types::Card>& catalogueCard) {
    physicalCard = nullptr;
    legendaryCard.reset();
    card = catalogueCard;
    if (catalogueCard) ShowFace(*catalogueCard);
}

void WorldCardHandler::SetLegendaryCard(Types::LegendaryCardUnlock unlock) {
    NOT_BUILT_YET("WorldCardHandler::SetLegendaryCard (name tear)");
    legendaryCard = unlock;
    auto* legendaries = ManagerUtility::FindManager<LegendaryCardManager>();
    if (!legendaries) return;
    if (engine::MeshRenderer* face = legendaryCardBackground.Get()) {
        face->gameObject()->SetActive(true);
        if (const auto* mapping = legendaries->MaterialMappingFor(unlock); mapping && mapping->material)
            face->SetMaterial(engine::Material::CopyOf(*mapping->material));
    }
    SetActive(legendaryCardOverlay, true);
    for (const auto& particles : legendaryParticles) SetActive(particles, false);
    if (engine::Text* title = legendaryCardName.Get())
        if (const auto legendary = legendaries->GetLegendary(unlock))
            title->SetText(LocalisationUtility::GetLocalisation("Legendary Card:") + legendary->LocalisedName());
}

void WorldCardHandler::EnableLegendaryParticles() {
    NOT_BUILT_YET("WorldCardHandler::EnableLegendaryParticles");
    for (const auto& particles : legendaryParticles) SetActive(particles, true);
}

void WorldCardHandler::ToggleNameTear(bool on) {
    (void)on;
    NOT_BUILT_YET("WorldCardHandler::ToggleNameTear");
}
