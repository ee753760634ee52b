#include "game/room/BoosterUIElementHandler.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/room/TwoDCardArtRenderer.h"

void BoosterUIElementHandler::SetBooster(const std::shared_ptr<Types::Booster>& booster) {
    if (!booster || !booster->set) return;
    const Types::Set& set = *booster->set;
    if (TwoDCardArtRenderer* art = artRenderer.Get()) {
        try {
            const auto card = CardLibraryManager::GetBoosterCardImageForSet(set);
            art->SetCardArt(CardLibraryManager::GetCardArtSprite(*card));
            art->SetArtSizeFactor(card->artSize);
            art->SetXOffset(card->artXPosition);
            art->SetYOffset(card->artYPosition);
        } catch (const std::out_of_range&) {
            art->SetCardArt(nullptr);  // a set without a Rare card, or its art, shows no art
        }
    }
    if (!set.setBoosterColour.empty()) {
        const engine::Color base = set.GetSetBoosterColour(), lighter = set.GetSetLighterColour();
        for (const auto& e : elementsToRecolourBase)
            if (engine::Image* image = e.Get()) image->color = base;
        for (const auto& e : elementsToRecolourBrighter)
            if (engine::Image* image = e.Get()) image->color = lighter;
    }
    if (engine::Text* name = boosterName.Get()) name->SetText(set.LocalisedName());
}
