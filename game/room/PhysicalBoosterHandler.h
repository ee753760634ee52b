#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/core/types/CardTypes.h"

namespace engine {
class MeshRenderer;
class SurfaceText;
}  // namespace engine
class PhysicalArtRenderer;

// A booster pack as an object: the art of its set's first Rare card, the set's name, and the
// pack's body and band in the set's colours.
class PhysicalBoosterHandler : public engine::Component {
public:
    // The colour of a pack whose set names none (or none that reads as a colour).
    static constexpr engine::Color kUncolouredPack{0.56f, 0.56f, 0.6f, 1.0f};

    engine::Ref<engine::SurfaceText> boosterName;
    engine::Ref<PhysicalArtRenderer> boosterArt;
    std::vector<engine::Ref<engine::MeshRenderer>> baseColourObjects;
    std::vector<engine::Ref<engine::MeshRenderer>> lighterColourObjects;

    void SetBooster(const std::shared_ptr<Types::Booster>& booster);
};
