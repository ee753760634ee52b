#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/core/EnumHelper.h"
#include "game/core/ObjectTemplate.h"
#include "game/core/types/CardTypes.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/SidePanel.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class AudioManager;
class BasicTranslation;
class CardOwnedButton;
class CardsForSaleManager;
class ControllerManager;
class FillHoldIndicator;
class InputManager;
class InventoryManager;
class PauseManager;
class ScrollContainerLogic;
class UIElementAnimate;
class UIStateManager;
namespace MwButtons {
class HoverCloseAnchor;
}

// The owned-cards side panel: the player's copies as a scrolling column of pooled tiles, in one
// of six orders, with their marks. Screens close it through its one toggle and other managers
// read whether it is open.
class OwnedCardsUIManager : public engine::Component, public SidePanel {
public:
    using CardRef = std::shared_ptr<Types::PhysicalCard>;
    enum class CardSorting : std::int32_t { Power = 0, Colour = 1, Ability = 2, Set = 3, Price = 4, Condition = 5 };

    engine::Ref<engine::RectTransform> ownedCardsOffset;
    engine::Ref<BasicTranslation> ownedCardsOpenAnimation;
    std::vector<engine::Ref<engine::GameObject>> toggleOnOwnedCardsOpen;
    engine::Ref<engine::BoxCollider2D> hoverCloseArea;
    engine::Ref<engine::GameObject> closeFocussedAreaLeft;
    ObjectTemplate cardTileTemplate;
    engine::Ref<engine::GameObject> cardScrollingSection;
    engine::Ref<engine::GameObject> collectionAnchor;
    engine::Ref<engine::Text> currentSortText;
    engine::Ref<engine::Image> sortButtonImage;
    engine::Ref<engine::GameObject> ownedCardsScrollMidpoint;
    engine::Ref<ScrollContainerLogic> ownedCardsScrollContainer;
    bool animateClearanceSaleIndicators = false;
    engine::Ref<FillHoldIndicator> hoverCardFillIndicator;
    engine::Ref<FillHoldIndicator> hoverCardFillIndicatorBinder;
    engine::Ref<UIElementAnimate> sortControllerIconAnimate;
    engine::Vector3 defaultCardTileSize = engine::Vector3::one();
    engine::Color defaultSortButtonColour;
    engine::Color hoverSortButtonColour = engine::Color::white();
    engine::Ref<UIStateManager> uiStateManager;
    engine::Ref<InventoryManager> inventoryManager;
    engine::Ref<MwButtons::HoverCloseAnchor> hoverCloseAnchor;
    engine::Ref<InputManager> inputManager;
    engine::Ref<CardsForSaleManager> cardsForSaleManager;
    engine::Ref<AudioManager> audioManager;
    engine::Ref<PauseManager> pauseManager;
    engine::Ref<ControllerManager> controllerManager;
    // Favourite copies; filled only from the save slot.
    std::vector<CardRef> favouritedCards;
    // Copies the player has looked at since the scene started.
    std::vector<CardRef> seenCards;
    // The copies shown, in the current order.
    std::vector<CardRef> renderedCards;
    std::vector<std::shared_ptr<Types::CardStoreListing>> currentCardsForSale;
    bool ownedCardsOpen = false;
    bool cursorInCollider = false;
    std::int32_t renderedTiles = 50;
    CardSorting currentSortOrder = CardSorting::Power;
    bool collectionUnlocked = false;
    std::int32_t lastFocussedIndex = 0;
    engine::Vector3 ownedCardsOffsetEnabled = engine::Vector3(0, 0, 0);
    engine::Vector3 ownedCardsOffsetDisabled = engine::Vector3(-800, 0, 0);

    void Awake() override;
    void Start() override;
    void Update() override;

    void ToggleOwnedCards(bool toggle, bool fromCollider, bool fromDraggingCard, bool focusCard, bool forceToggle,
                          bool ignoreCollectionUnlocked);
    void RenderCards(const std::vector<CardRef>& cardsToRender, bool focusFirstCard);
    void RenderTiles(bool controllerFocusFirstTile);
    void SortCards();
    void ChangeCardSorting();
    void RenderCurrentSortOrder();
    void ToggleHoverSortButton(bool toggle);
    bool GetOwnedCardsOpen() const { return ownedCardsOpen; }
    void MobileCloseColliderClicked() { ToggleOwnedCards(false, false, false, true, false, false); }
    void ToggleCursorInCollider(bool toggle) { cursorInCollider = toggle; }
    // Its hover anchors: the left trigger held keeps it open when the pointer leaves.
    Kind SidePanelKind() const override { return Kind::OwnedCards; }
    bool SidePanelOpen() const override { return ownedCardsOpen; }
    void OpenFromAnchor(bool) override { ToggleOwnedCards(true, true, false, true, false, false); }
    void PointerOverPanel() override { cursorInCollider = true; }
    void PointerLeftPanel(bool holdButtonHeld) override {
        cursorInCollider = false;
        if (!holdButtonHeld) ToggleOwnedCards(false, true, false, true, false, false);
    }
    // Marks the copy as seen; outside loading it also becomes the panel's focussed position.
    void FocussedCard(const CardRef& card, bool isLoadingGame);
    // Favourites come from the save slot only: how a player marks one is not decided yet, so this
    // answers yes and changes nothing.
    bool ToggleFavouritingCard(const CardRef& card);
    void PreventCardTilesFromRefocussing();
    void ExtendCardPool(std::int32_t nTilesToRender);
    void CheckIfNeedingToExtendCardPool();
    bool CollectionUnlocked() const { return collectionUnlocked; }
    // Stores the flag; the panel's anchor follows it.
    void SetCollectionUnlocked(bool value);
    const std::vector<CardRef>& FavouritedCards() const { return favouritedCards; }
    void SetFavouritedCards(std::vector<CardRef> value) { favouritedCards = std::move(value); }

    // The tile of position i of the pool (the i-th child of the scrolling section), or none.
    CardOwnedButton* TileAt(std::size_t i) const;
    // The tiles made so far, in order.
    std::size_t TileCount() const;

private:
    void HandleControllerJumps();
    void JumpTo(std::int32_t index);
};

GAME_ENUM_COUNT(OwnedCardsUIManager::CardSorting, 6);
std::string EnumName(OwnedCardsUIManager::CardSorting value);

namespace MwButtons {

// The panel's close button.
class CloseOwnedCardsButton : public GenericUIButton {
public:
    void HandleSelection() override;
};

}  // namespace MwButtons
