#include "game/room/PhysicalBoosterHandler.h"

#include <exception>

#include "engine/core/NotBuiltYet.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/cards/CardLibraryManager.h"

void PhysicalBoosterHandler::SetBooster(const std::shared_ptr<Types::Booster>& booster) {
    NOT_BUILT_YET("PhysicalBoosterHandler::SetBooster (title and art placement)");
    if (!booster || !booster->set) return;
    const Types::Set& set = *booster->set;
    const auto recolour = [](const std::vector<engine::Ref<engine::MeshRenderer>>& renderers,
                             const engine::Color& colour) {
        for (const auto& r : renderers)
            if (engine::MeshRenderer* renderer = r.Get()) {
                auto material = engine::Material::CopyOf(*renderer->material());
                material->SetColorValue(colour);
                renderer->SetMaterial(material);
            }
    };
    engine::Color base = set.GetSetBoosterColour();
    base.a = 1.0f;
    recolour(baseColourObjects, base);
    recolour(lighterColourObjects, set.GetSetLighterColour());
    if (engine::MeshRenderer* art = boosterArt.Get()) {
        try {
            art->material()->SetMainTexture(
                CardLibraryManager::GetCardArtTexture(*CardLibraryManager::GetBoosterCardImageForSet(set)).texture);
        } catch (const std::exception&) {
            // A set without a Rare card or without its art shows no art.
        }
    }
}
