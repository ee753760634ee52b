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
class SurfaceText;
class Text;
class Transform;
}  // namespace engine
class PhysicalArtRenderer;

// A card as an object: in the room, on a stand, in a binder pocket or on the card table. It
// shows a catalogue card, a copy (with its wear and shine) or a legendary card; it holds nothing
// but what it shows.
class WorldCardHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> damageTextureFront;
    engine::Ref<engine::GameObject> damageTextureBack;
    engine::Ref<engine::GameObject> nameTear;
    engine::Ref<engine::GameObject> shinyMaterial;
    engine::Ref<engine::MeshRenderer> colourblindParent;
    engine::Ref<engine::SurfaceText> colourblindText;
    engine::Ref<engine::MeshRenderer> cardFrame;
    engine::Ref<engine::MeshRenderer> cardFrameTransparent;
    engine::Ref<engine::SurfaceText> cardTitle;
    engine::Ref<engine::SurfaceText> cardArtistName;
    engine::Ref<engine::SurfaceText> cardDescription;
    engine::Ref<engine::SurfaceText> cardSetNameIcon;
    engine::Ref<engine::MeshRenderer> cardPower;
    engine::Ref<engine::MeshRenderer> cardAbility;
    engine::Ref<engine::MeshRenderer> setImage;
    engine::Ref<engine::GameObject> legendaryCardOverlay;
    engine::Ref<engine::Text> legendaryCardName;
    engine::Ref<engine::MeshRenderer> legendaryCardBackground;
    std::vector<engine::Ref<engine::GameObject>> legendaryParticles;
    // Switched on by the legendary cards for the legendaries shown in the shop.
    engine::Ref<engine::GameObject> legendaryShinyLayer;
    engine::Ref<PhysicalArtRenderer> physicalArtRenderer;
    // A part of the card that the deck comparison switches off.
    engine::Ref<engine::GameObject> cardSide;
    // The transform whose turn slides a shiny card's art: the card's own, turned half a turn, as
    // a card faces the player at rest with its printed side towards -z.
    engine::Ref<engine::Transform> parallaxReference;

    std::shared_ptr<Types::PhysicalCard> physicalCard;
    std::shared_ptr<Types::Card> card;
    std::optional<Types::LegendaryCardUnlock> legendaryCard;

    void SetCard(const std::shared_ptr<Types::PhysicalCard>& copy);
    void SetCard(const std::shared_ptr<Types::Card>& catalogueCard);
    void SetLegendaryCard(Types::LegendaryCardUnlock unlock);
    void EnableLegendaryParticles();
    // The torn-name overlay: the tear on and the title off, or the reverse.
    void ToggleNameTear(bool on);
    std::shared_ptr<Types::Card> GetCard() const;
    const std::shared_ptr<Types::PhysicalCard>& GetPhysicalCard() const { return physicalCard; }

private:
    void SetCardFrame(const Types::Card& shown);
    void ShowCard(const Types::Card& shown, bool shiny, bool used);
};
