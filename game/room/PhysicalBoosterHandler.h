#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/CardTypes.h"

namespace engine {
class MeshRenderer;
}

// A booster pack in the 3D room; built with the card views. Until then it shows the set's
// colours and the art of the set's first Rare card.
class PhysicalBoosterHandler : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> boosterArt;
    std::vector<engine::Ref<engine::MeshRenderer>> baseColourObjects;
    std::vector<engine::Ref<engine::MeshRenderer>> lighterColourObjects;

    void SetBooster(const std::shared_ptr<Types::Booster>& booster);
};
