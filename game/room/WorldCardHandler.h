#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/CardTypes.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Text;
}  // namespace engine

// A card in the 3D room or on a screen in front of a camera; built with the card views. Until
// then it shows what it can on its own: the card's frame, art, power and ability pictures, and
// a legendary's face and title.
class WorldCardHandler : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> cardFrame;
    engine::Ref<engine::MeshRenderer> cardArt;
    engine::Ref<engine::MeshRenderer> cardPower;
    engine::Ref<engine::MeshRenderer> cardAbility;
    engine::Ref<engine::GameObject> legendaryCardOverlay;
    engine::Ref<engine::Text> legendaryCardName;
    engine::Ref<engine::MeshRenderer> legendaryCardBackground;
    std::vector<engine::Ref<engine::GameObject>> legendaryParticles;
    // Switched on by the legendary cards for the legendaries shown in the shop.
    engine::Ref<engine::GameObject> legendaryShinyLayer;

    std::shared_ptr<Types::PhysicalCard> physicalCard;
    std::shared_ptr<Types::Card> card;
    std::optional<Types::LegendaryCardUnlock> legendaryCard;

    void SetCard(const std::shared_ptr<Types::PhysicalCard>& copy);
    const std::shared_ptr<Types::PhysicalCard>& GetPhysicalCard() const { return physicalCard; }
    void SetCard(const std::shared_ptr<Types::Card>& catalogueCard);
    void SetLegendaryCard(Types::LegendaryCardUnlock unlock);
    void EnableLegendaryParticles();
    // The torn-name overlay: the tear on and the title off, or the reverse.
    void ToggleNameTear(bool on);

private:
    void ShowFace(const Types::Card& shown);
};
