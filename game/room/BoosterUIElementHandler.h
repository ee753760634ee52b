#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/core/types/CardTypes.h"

// A 2D booster pack: its art and title; built with the card and booster views.
class BoosterUIElementHandler : public engine::Component {
public:
    void SetBooster(const std::shared_ptr<Types::Booster>& booster);
};
