#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/SaveUtility.h"
#include "game/core/types/CardTypes.h"
#include "game/ui/CursorManager.h"

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine
class CardHoverCloneHandler;
class CreateCardForSale;
class DirectionalSelectableForController;

// The card stands and their listings: one listing at most per stand, re-priced every day and
// kept in the save slot by stand index.
class CardsForSaleManager : public engine::Component, public CursorManager::DropTarget {
public:
    using ListingRef = std::shared_ptr<Types::CardStoreListing>;
    using CardRef = std::shared_ptr<Types::PhysicalCard>;
    // One entry per stand, in stand order (a stand's position is its index in the save); an empty
    // stand holds no listing.
    using Listings = std::vector<std::pair<engine::Ref<engine::GameObject>, ListingRef>>;

    // Scene data.
    engine::Ref<CardHoverCloneHandler> hoverClone;
    std::vector<engine::Ref<engine::GameObject>> cardDisplays;  // the stands, each with a CreateCardForSale
    std::vector<engine::Ref<engine::BoxCollider>> leftCollidersToToggle;
    std::vector<engine::Ref<engine::BoxCollider>> rightCollidersToToggle;
    engine::Ref<engine::GameObject> hoverDragTip;

    engine::Ref<DirectionalSelectableForController> lastFocussedStand;
    bool controllerFocussingStands = false;
    Listings listings;
    bool initialized = false;
    std::vector<engine::Ref<CreateCardForSale>> cardDisplayComponents;
    std::vector<engine::Ref<engine::BoxCollider>> cardDisplayColliders;
    CardRef cardForStandSelection;

    void Start() override { Initialize(); }

    // Once: every stand empty, its component and collider found; a stand without its component is
    // a scene data error.
    void Initialize();
    void UpdateListing(const ListingRef& listing, engine::GameObject* stand);
    // Takes the copy off its stand; the tag goes back to the owned tags only with reclaimTag.
    void RemoveCardFromSale(const CardRef& card, bool reclaimTag);
    void CardRemovedFromInventory(const CardRef& card);
    // Whether the copy stands on one of the stands.
    bool CardInListings(const CardRef& card) const;
    // Throws "Listing not found" / "Display not found" when the copy is on no stand.
    ListingRef GetCardListing(const CardRef& card) const;
    std::int32_t GetCardDisplayIndex(const CardRef& card) const;
    // Lists the copy on that stand at its market price; throws std::out_of_range for a stand
    // that does not exist.
    void AddCardToDisplay(const CardRef& card, std::int32_t displayIndex);
    std::vector<ListingRef> GetListings() const;
    Listings GetListingsWithStands() const { return listings; }
    Listings GetListingDictionary() const { return listings; }
    // The stands as the save slot keeps them (one entry per stand, the occupied ones first), and
    // back: a stand index the scene does not have, or a tag the scene does not define, is logged
    // and left out.
    std::vector<std::shared_ptr<SaveUtility::SavedCardStand>> GetSavedCardStands() const;
    void LoadSavedCardStands(const std::vector<std::shared_ptr<SaveUtility::SavedCardStand>>& saved);
    // Every listing at the day's market price (the tagged ones through their tag).
    void StartNewTurn();
    // A controller chooses a stand for the card, or an occupied stand for the tag.
    void StartCardStandSelection(const CardRef& card);
    void StartCardStandSelection(const std::shared_ptr<Types::Tag>& tag);
    void ToggleCardStandFocusableIndicators(bool toggle);
    // Each stand is selectable when forced or when it holds a listing.
    void UpdateCardStandSelectables(bool forceEnable);
    // The cursor's drags: a card dragged makes the stands its drop targets; when a drag ends
    // they stop being the controller's targets, their indicators (the bargain bin's with them)
    // go out.
    void CardDragStarted() override { UpdateCardStandSelectables(true); }
    void CardDragStopped() override {
        controllerFocussingStands = false;
        ToggleCardStandFocusableIndicators(false);
        UpdateCardStandSelectables(false);
    }
    void TagDragStarted() override { UpdateCardStandSelectables(false); }
    void TagDragStopped() override { UpdateCardStandSelectables(false); }
    void ToggleDragTextOnStands(bool toggle);
    void ToggleStandColliders(bool toggle);
    void SideAnchorStatesChanged();

private:
    CreateCardForSale& StandComponent(std::size_t index) const;
    std::size_t StandIndex(const engine::GameObject* stand) const;
};
