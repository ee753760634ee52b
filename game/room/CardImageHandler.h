#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/CardTypes.h"
#include "game/ui/DragTileView.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class ColourblindManager;
class TwoDCardArtRenderer;

// A card's flat face on a screen: the frame of its rarity and colour, its art, name, power,
// ability, set, flavour and artist; a copy's wear and shine; the colour word in colour-blind
// mode. It holds nothing but what it shows.
class CardImageHandler : public engine::Component, public DragTileView<Types::PhysicalCard> {
public:
    engine::Ref<engine::GameObject> cardArtGO;
    engine::Ref<engine::GameObject> cardArtResizeParent;
    engine::Ref<engine::Text> titleGO;
    engine::Ref<engine::Text> artistNameGO;
    engine::Ref<engine::Text> descriptionGO;
    engine::Ref<engine::Text> setLetter;
    engine::Ref<engine::GameObject> colourblindParent;
    engine::Ref<engine::Text> colourName;
    engine::Ref<engine::Image> powerGO;
    engine::Ref<engine::Image> abilityGO;
    engine::Ref<engine::Image> cardTemplateGO;
    engine::Ref<engine::GameObject> damageTexture;
    engine::Ref<engine::GameObject> nameTearImage;
    engine::Ref<engine::GameObject> shinyTexture;
    engine::Ref<engine::GameObject> trendingIndicator;
    engine::Ref<engine::GameObject> trendingFireParticles;
    engine::Ref<engine::Image> setIcon;
    engine::Ref<TwoDCardArtRenderer> cardArtRenderer;
    // The marketplace screens write the trend's message here.
    engine::Ref<engine::Text> trendingMessage;

    engine::Ref<ColourblindManager> colourblindManager;
    std::shared_ptr<Types::PhysicalCard> physicalCard;
    std::shared_ptr<Types::Card> card;

    void Awake() override;

    // The copy's card, with the Used wear and the shine.
    void SetPhysicalCard(const std::shared_ptr<Types::PhysicalCard>& copy);
    // A catalogue card, without wear or shine.
    void SetCard(const std::shared_ptr<Types::Card>& catalogueCard);
    // The cursor's tile of a dragged card shows the copy.
    void ShowDraggedItem(const std::shared_ptr<Types::PhysicalCard>& copy) override { SetPhysicalCard(copy); }
    // The card set by SetCard, else the copy's card.
    std::shared_ptr<Types::Card> GetCard() const;
    const std::shared_ptr<Types::PhysicalCard>& GetPhysicalCard() const { return physicalCard; }
    void ToggleNameTear(bool on);
    // The trending marker and its fire.
    void ToggleTrendingIndicator(bool on);

private:
    void SetCardFrame(const Types::Card& shown);
    bool ColourblindMode();

    float titleFontSize = 0.0f;
    float descriptionFontSize = 0.0f;
};
