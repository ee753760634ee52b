#include "game/room/PhysicalBoosterHandler.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SurfaceText.h"
#include "game/cards/CardLibraryManager.h"
#include "game/room/PhysicalArtRenderer.h"

namespace {

engine::Color Lighter(const engine::Color& c) {
    float h = 0, s = 0, v = 0;
    engine::Color::RGBToHSV(c, h, s, v);
    engine::Color lighter = engine::Color::HSVToRGB(h, s - 0.1f, v + 0.2f);
    lighter.a = 1.0f;
    return lighter;
}

// Each renderer keeps one material of its own for the pack's colour, made the first time and
// recoloured for every later pack: showing many packs makes no new materials.
void Recolour(const std::vector<engine::Ref<engine::MeshRenderer>>& renderers, const engine::Color& colour) {
    for (const auto& r : renderers)
        if (engine::MeshRenderer* renderer = r.Get()) renderer->material()->SetColorValue(colour);
}

}  // namespace

void PhysicalBoosterHandler::SetBooster(const std::shared_ptr<Types::Booster>& booster) {
    if (!booster || !booster->set) return;
    const Types::Set& set = *booster->set;
    if (PhysicalArtRenderer* art = boosterArt.Get()) {
        try {
            art->SetArt(*CardLibraryManager::GetBoosterCardImageForSet(set));
        } catch (const std::out_of_range&) {
            // a set without a Rare card shows its pack without art
        }
        art->parralaxArt = false;
    }
    engine::Color base;
    const bool coloured = engine::Color::TryParseHtmlString(set.setBoosterColour, base);
    Recolour(baseColourObjects, coloured ? set.GetSetBoosterColour() : kUncolouredPack);
    Recolour(lighterColourObjects, coloured ? set.GetSetLighterColour() : Lighter(kUncolouredPack));
    if (engine::SurfaceText* name = boosterName.Get()) name->SetText(set.LocalisedName());
}
