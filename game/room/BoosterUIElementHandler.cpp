#include "game/room/BoosterUIElementHandler.h"

#include "engine/core/NotBuiltYet.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void BoosterUIElementHandler::SetBooster(const std::shared_ptr<Types::Booster>& booster) {
    NOT_BUILT_YET("BoosterUIElementHandler::SetBooster (the pack's art)");
    if (!booster) return;
    if (engine::Text* name = boosterName.Get()) name->SetText(booster->GetLocalisedName());
    if (!booster->set) return;
    engine::Color base = booster->set->GetSetBoosterColour();
    base.a = 1.0f;
    for (const auto& e : elementsToRecolourBase)
        if (engine::Image* image = e.Get()) image->color = base;
    for (const auto& e : elementsToRecolourBrighter)
        if (engine::Image* image = e.Get()) image->color = booster->set->GetSetLighterColour();
}
