#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/CardTypes.h"

namespace engine {
class MeshRenderer;
}

// A card copy shown as a 3D card in the room: its frame, art, power and ability pictures on the
// card's own quads.
class WorldCardHandler : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> cardFrame;
    engine::Ref<engine::MeshRenderer> cardArt;
    engine::Ref<engine::MeshRenderer> cardPower;
    engine::Ref<engine::MeshRenderer> cardAbility;

    void SetCard(const std::shared_ptr<Types::PhysicalCard>& copy);
    const std::shared_ptr<Types::PhysicalCard>& GetPhysicalCard() const { return physicalCard; }

private:
    std::shared_ptr<Types::PhysicalCard> physicalCard;
};
