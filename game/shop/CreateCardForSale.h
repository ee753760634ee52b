#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Decimal.h"
#include "engine/math/Vector3.h"
#include "game/core/types/CardTypes.h"
#include "game/ui/WorldCollider.h"

namespace engine {
class BoxCollider;
class GameObject;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine
class AudioManager;
class CardHoverCloneHandler;
class CardsForSaleManager;
class InventoryManager;
class OwnedCardsUIManager;
class SetReleaseManagers;
class TagManager;
class UIStateManager;
class WorldObjectAnimate;

// One card stand of the room: the player drops a card on it (or places it by controller), takes
// it back with a click, and puts a price tag on its listing.
class CreateCardForSale : public WorldCollider {
public:
    using ListingRef = std::shared_ptr<Types::CardStoreListing>;
    using CardRef = std::shared_ptr<Types::PhysicalCard>;

    engine::Ref<engine::GameObject> card3DParent;
    engine::Ref<engine::GameObject> card3D;
    engine::Ref<engine::GameObject> card3DFlyOff;
    engine::Ref<engine::GameObject> cardOnStand;
    engine::Ref<engine::GameObject> tagParent;
    engine::Ref<engine::SpriteRenderer> tagMesh;
    engine::Ref<engine::GameObject> cardsForSaleManagerGo;
    engine::Ref<engine::GameObject> listingPriceUI;  // holds the price label's text
    engine::Ref<engine::GameObject> outlineRing;
    engine::Ref<engine::GameObject> canBeFocussedIndicator;
    engine::Ref<engine::GameObject> particles;
    engine::Ref<WorldObjectAnimate> tagCantBeRemoveAnimation;
    engine::AnimationCurve cardFlyingOffAnimationCurve;
    engine::Ref<engine::Transform> cardFlyOffFinalPosition;
    engine::Vector3 cardFlyOffStartingPosition;
    engine::Ref<UIStateManager> uiStateManager;
    ListingRef currentListing;
    engine::Ref<OwnedCardsUIManager> ownedCardsUIManager;
    engine::Ref<InventoryManager> inventoryManager;
    engine::Ref<SetReleaseManagers> setReleaseManagers;
    engine::Ref<CardHoverCloneHandler> hoverClone;
    engine::Ref<WorldObjectAnimate> highlightRingScaleUp;
    engine::Ref<AudioManager> audioManager;
    engine::Ref<TagManager> tagManager;
    engine::Vector3 colliderSizeWithoutCard, colliderCenterWithoutCard;
    engine::Vector3 colliderSizeWithCard, colliderCenterWithCard;
    engine::Ref<engine::Text> dragText;
    engine::Ref<engine::BoxCollider> boxCollider;
    float cardFlyOffTimer = 0.0f;
    float cardFlyOffTimerMax = 0.0f;
    float cardPlacedOnStandTimer = 0.0f;
    float cardPlacedOnStandInterval = 0.5f;
    float tagPlacedOnStandTimer = 10.0f;

    const ListingRef& CurrentListing() const { return currentListing; }
    const ListingRef& GetListing() const { return currentListing; }

    // Hooks.
    void HandleDirectionalUnfocus() override;
    void HandleUpdate() override;
    void HandleSelection() override;
    void HandleAwake() override;
    void HandleFocusUpdate() override;
    void HandleFocusStart() override;
    void HandleFocusEnd() override;

    void AddCard(const CardRef& card, const engine::Decimal& price);
    void DropCardOntoStand();
    // Puts the tag on the listing without taking it from the owned tags.
    void AddTagToStand(const std::shared_ptr<Types::Tag>& tag);
    // Puts the dragged tag on the listing and takes it from the owned tags.
    void AddTagToStand();
    void RemoveCurrentTagFromStand();
    void ClearStand(bool reclaimTag);
    // False (with the refusal's sound and shake) while the listing carries a CustomerCreator tag.
    bool CanRemoveCurrentListing();
    void ManuallyRemoveListing();
    void RemoveCardFromSale();
    void StartCardFlyOffAnimation();
    void UpdateListingUI();
    void RerenderListing() { UpdateListingUI(); }
    void UpdateHoverClone();
    void ToggleBigCollider(bool toggle);
    void ToggleDragText(bool toggle);
    void ToggleCardForSale(bool toggle);
    bool CanBeInteractedWith() const;
    void ModifyPrice(bool increase);

private:
    CardsForSaleManager& Manager() const;
    bool ControllerActive() const;
    void PlaceCancelDragIcon();
};
