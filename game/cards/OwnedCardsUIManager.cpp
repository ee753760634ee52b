/*
 * Runs the side panel that lists the player's cards: opening and closing it, sorting the cards and
 * laying them out on a pool of reusable tiles. A trigger press or a collider reaches
 * ToggleOwnedCards, which on opening passes the inventory's cards to RenderCards; RenderTiles then
 * grows the pool if needed, sorts, and fills one tile per card. Position i in renderedCards is
 * also tile i, and lastFocussedIndex refers to that same position for jumps and refocusing. Awake
 * has to fill the pool before tiles can be measured, and Start fetches the managers, some of which
 * exist only in certain scenes and are checked for null wherever they are used.
 */
#include "game/cards/OwnedCardsUIManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/CardOwnedButton.h"
#include "game/cards/InventoryManager.h"
#include "game/core/EnumHelper.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/PauseManager.h"
#include "game/core/SceneUtility.h"
#include "game/core/TimerUtility.h"
#include "game/dialogue/DialogueUI.h"
#include "game/events/AcceptedBountiesUiManager.h"
#include "game/market/CardPriceManager.h"
#include "game/market/MagazineManager.h"
#include "game/market/TrendManager.h"
#include "game/room/AudioManager.h"
#include "game/room/BasicTranslation.h"
#include "game/room/DecorationManager.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/shop/ClearanceSaleManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/HoverCloseAnchor.h"
#include "game/ui/InputManager.h"
#include "game/ui/ScrollContainerLogic.h"
#include "game/ui/UIElementAnimate.h"
#include "game/ui/UIStateManager.h"

// The value's name as text. A value outside the enum falls past the switch and comes back as its
// number, so 9 gives "9".
std::string EnumName(OwnedCardsUIManager::CardSorting value) {
    switch (value) {
        case OwnedCardsUIManager::CardSorting::Power: return "Power";
        case OwnedCardsUIManager::CardSorting::Colour: return "Colour";
        case OwnedCardsUIManager::CardSorting::Ability: return "Ability";
        case OwnedCardsUIManager::CardSorting::Set: return "Set";
        case OwnedCardsUIManager::CardSorting::Price: return "Price";
        case OwnedCardsUIManager::CardSorting::Condition: return "Condition";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}

namespace {

using Scene = SceneUtility::Scene;

bool InScene(Scene scene) { return SceneUtility::currentScene == scene; }

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

// Compares by serial number rather than by pointer, so two objects describing the same physical
// card match. A null on either side is never a match.
bool SameSerial(const std::shared_ptr<Types::PhysicalCard>& a, const std::shared_ptr<Types::PhysicalCard>& b) {
    return a && b && a->serialNumber == b->serialNumber;
}

}  // namespace

// ---- scene start ----

void OwnedCardsUIManager::Awake() {
    // Remembers the scene's own colour, which ToggleHoverSortButton puts back when the pointer
    // leaves.
    if (const engine::Image* image = sortButtonImage.Get()) defaultSortButtonColour = image->color;
    hoverSortButtonColour = engine::Color(1, 1, 1, 1);
    if (const engine::BoxCollider2D* area = hoverCloseArea.Get())
        hoverCloseAnchor = area->gameObject()->GetComponent<MwButtons::HoverCloseAnchor>();
    if (BasicTranslation* slide = ownedCardsOpenAnimation.Get()) slide->SetFinalPosition();
    // The pool has to be filled before the next line, which reads the normal tile scale from the
    // first tile; RenderTiles restores that scale on every layout.
    ExtendCardPool(50);
    if (const CardOwnedButton* first = TileAt(0)) defaultCardTileSize = first->transform()->localScale();
}

// The scene is known once its boot component has reported it, after every scene-start step.
void OwnedCardsUIManager::Start() {
    inputManager = ManagerUtility::FindManager<InputManager>();
    audioManager = ManagerUtility::FindManager<AudioManager>();
    controllerManager = ManagerUtility::FindManager<ControllerManager>();
    // Managers not looked up here stay null. Outside the ZedoRoda scene there is no inventory to
    // show and no state manager to ask, and the code below skips those steps.
    if (!InScene(Scene::DevTools)) pauseManager = ManagerUtility::FindManager<PauseManager>();
    if (InScene(Scene::ZedoRoda)) {
        cardsForSaleManager = ManagerUtility::FindManager<CardsForSaleManager>();
        inventoryManager = ManagerUtility::FindManager<InventoryManager>();
        uiStateManager = ManagerUtility::FindManager<UIStateManager>();
    }
}

// The flag is also what ToggleOwnedCards checks, so a locked collection both hides its anchor and
// refuses to open unless the caller overrides it.
void OwnedCardsUIManager::SetCollectionUnlocked(bool value) {
    collectionUnlocked = value;
    SetActive(collectionAnchor, value);
}

// ---- opening and closing ----

void OwnedCardsUIManager::ToggleOwnedCards(bool toggle, bool fromCollider, bool fromDraggingCard, bool focusCard,
                                           bool forceToggle, bool ignoreCollectionUnlocked) {
    ControllerManager* controller = controllerManager.Get();
    const bool controllerActive = controller && controller->controllerActive;
    // While a controller is in use, the pointer crossing the panel's collider is ignored, except
    // when a card is being dragged.
    if (fromCollider && !fromDraggingCard && controllerActive) return;
    if (InScene(Scene::DevTools)) return;
    UIStateManager* ui = uiStateManager.Get();
    if (ui) {
        const bool hides = ui->CurrentState().hideCardCollection;
        // In a state that hides the collection, opening is refused even when forced. Closing still
        // goes through if forced, so the panel can be put away on entering such a state.
        if (hides && (!forceToggle || toggle)) return;
    }
    // With a controller active, the panel stays as it is while the bounties list is open.
    if (controllerActive && !toggle)
        if (const auto* bounties = ManagerUtility::FindManager<AcceptedBountiesUiManager>(); bounties && bounties->bountiesOpen)
            return;
    if (!collectionUnlocked && !ignoreCollectionUnlocked) return;

    // Recorded only once the call has been accepted. Update reads it to keep the panel open when
    // the trigger is released with the cursor still over it.
    if (fromCollider) cursorInCollider = toggle;
    InputManager* input = inputManager.Get();
    // The kind of input last reported and the controllerActive flag are separate conditions: the
    // first governs the highlight dots, the second the state actions and the control scheme.
    const bool controllerInput = input && input->GetInputType() == InputManager::Dto::InputType::Controller;

    if (toggle && !ownedCardsOpen) {
        if (InventoryManager* inventory = inventoryManager.Get())
            RenderCards(inventory->GetPlayerCardsInCollectionTab(), focusCard);
        RenderCurrentSortOrder();
        if (BasicTranslation* slide = ownedCardsOpenAnimation.Get()) slide->StartForwardAnimation(0.0f);
        if (AudioManager* audio = audioManager.Get()) audio->PlayGlobalSound("SideBarOpen");
        if (auto* decorations = ManagerUtility::FindManager<DecorationManager>()) decorations->ToggleDecorationButton(false);
        if (auto* magazine = ManagerUtility::FindManager<MagazineManager>()) magazine->ToggleMagazineButton(false);
        if (controllerInput && ui) ui->ToggleBlockerForHighlightDots(this, true);
        if (controllerActive) {
            controller->ToggleBlockerForStateActions(this, true);
            controller->SwitchScheme(ControllerManager::ControllerSchemeType::FullyActionDriven);
        }
        // Remembers what had the focus so that closing can return to it. RenderTiles moves the
        // focus to a tile only through a timer, 0.01 seconds later, so that tile is not what gets
        // stored.
        if (controller) controller->StoreCurrentSelectable();
    } else if (!toggle && ownedCardsOpen) {
        // Cleared ahead of the calls below, so whatever reads the flag during them already sees
        // the panel as closed.
        ownedCardsOpen = false;
        if (AudioManager* audio = audioManager.Get()) audio->PlayGlobalSound("SideBarClose");
        if (auto* decorations = ManagerUtility::FindManager<DecorationManager>()) decorations->ToggleDecorationButton(true);
        if (auto* magazine = ManagerUtility::FindManager<MagazineManager>()) magazine->ToggleMagazineButton(true);
        if (controller) controller->ClearCurrentlyFocussedSelectable(true);
        if (controllerInput && ui) ui->ToggleBlockerForHighlightDots(this, false);
        if (controllerActive) controller->ToggleBlockerForStateActions(this, false);
        // Has to come before the stored selectable gets its focus back, so that no tile of the
        // closing panel still carries the refocus mark at that point.
        PreventCardTilesFromRefocussing();
        if (controller) controller->RefocusStoredSelectable(true);
        // In a dialogue the default button takes the focus. This follows the restored selectable,
        // so the dialogue has the last word.
        if (ui) {
            const auto state = ui->GetCurrentState();
            if (state == UIStateManager::UIStateType::DialogueState ||
                state == UIStateManager::UIStateType::RodedoveDialogueState)
                if (auto* dialogue = ManagerUtility::FindManager<DialogueUI>()) dialogue->RefocusDefaultDialogueButton();
        }
    }

    SetActive(closeFocussedAreaLeft, !toggle);
    ownedCardsOpen = toggle;
    // Called after ownedCardsOpen has its new value, so the stands can lay themselves out for the
    // present state.
    if (CardsForSaleManager* stands = cardsForSaleManager.Get()) stands->SideAnchorStatesChanged();
    if (engine::RectTransform* panel = ownedCardsOffset.Get()) {
        const engine::Vector3& offset = toggle ? ownedCardsOffsetEnabled : ownedCardsOffsetDisabled;
        panel->SetAnchoredPosition({offset.x, offset.y});
    }
    // Despite the list's name, these objects are shown while the panel is closed and hidden while
    // it is open.
    for (const auto& object : toggleOnOwnedCardsOpen) SetActive(object, !toggle);
    if (ui) ui->SetStatusUiCovered(toggle);
    if (engine::BoxCollider2D* area = hoverCloseArea.Get()) area->SetEnabled(toggle);
    if (!toggle)
        if (MwButtons::HoverCloseAnchor* anchor = hoverCloseAnchor.Get()) {
            anchor->checkUnfocussedTimer = 0.0f;
            anchor->focussed = true;
        }
}

// ---- the per-frame step ----

void OwnedCardsUIManager::Update() {
    if (InScene(Scene::DevTools)) return;
    InputManager* input = inputManager.Get();
    // Without an input manager, or while it reports input as off, the panel ignores the triggers,
    // sorting and jumps alike.
    if (!input || !input->GetInput()) return;
    // A missing pause manager counts as not paused.
    const bool paused = pauseManager && pauseManager->paused;
    const UIStateManager* ui = uiStateManager.Get();
    // Opening needs the current state to allow side menus, whereas closing on release does not
    // ask, so a panel opened by the trigger can still be closed after the state has changed.
    if (input->GetLeftTriggerDown() && !paused && ui && ui->CanOpenSideMenus())
        ToggleOwnedCards(true, false, false, true, false, false);
    if (input->GetLeftTriggerUp() && !paused && !cursorInCollider) ToggleOwnedCards(false, false, false, true, false, false);
    // Checked after the triggers, so a panel opened in this frame already reacts to sorting, and
    // one closed in this frame does not.
    if (!ownedCardsOpen) return;
    if (input->IsTriangleSelecting()) {
        if (UIElementAnimate* icon = sortControllerIconAnimate.Get()) {
            // Reset first, so pressing again while the icon is still moving restarts its animation
            // from the beginning.
            icon->ResetState();
            icon->StartAnimation();
        }
        ChangeCardSorting();
    }
    if (const ControllerManager* controller = controllerManager.Get(); controller && controller->controllerActive)
        HandleControllerJumps();
}

// Left and right skip four cards at a time and stop at the ends: from 2 a left jump goes to 0, and
// from 7 of ten cards a right jump goes to 9. An index of -1, meaning no known card, allows
// neither. The input manager is dereferenced unchecked because Update has already tested it.
void OwnedCardsUIManager::HandleControllerJumps() {
    InputManager& input = *inputManager.Get();
    using Direction = DirectionalSelectableForController::Direction;
    const auto count = static_cast<std::int32_t>(renderedCards.size());
    if (input.GetDirectionalButtonAutoScroll(Direction::Left) && lastFocussedIndex > 0)
        JumpTo(std::max(lastFocussedIndex - 4, 0));
    else if (input.GetDirectionalButtonAutoScroll(Direction::Right) && lastFocussedIndex >= 0 &&
             lastFocussedIndex < count - 1)
        JumpTo(std::min(lastFocussedIndex + 4, count - 1));
}

void OwnedCardsUIManager::JumpTo(std::int32_t index) {
    // The old tile is released while lastFocussedIndex still points to it; on the next line the
    // index moves on.
    if (CardOwnedButton* from = TileAt(static_cast<std::size_t>(lastFocussedIndex))) from->UnfocusSelf();
    lastFocussedIndex = index;
    CardOwnedButton* to = TileAt(static_cast<std::size_t>(index));
    if (!to) return;
    if (ControllerManager* controller = controllerManager.Get()) controller->SetFocusForDirectionalEvents(to);
    // Comes after the focus change, so the scroll container can follow the tile that has just been
    // selected.
    to->CheckForScrollManagerChange();
}

// ---- sorting ----

void OwnedCardsUIManager::SortCards() {
    // Each order compares one key, highest first; equal keys fall back to the higher catalogue
    // id, then to the list's own order (the sort is stable).
    const auto byKey = [](auto key) {
        return [key](const CardRef& a, const CardRef& b) {
            const auto ka = key(a), kb = key(b);
            if (kb < ka) return true;
            if (ka < kb) return false;
            return a->card->id > b->card->id;
        };
    };
    // Works on a copy, so renderedCards keeps its old order until the whole sort is done. The keys
    // read card data directly, so every entry must be non-null and have its card set.
    auto sorted = renderedCards;
    switch (currentSortOrder) {
        case CardSorting::Power:
            // For example, two cards of power 5 with ids 12 and 30 come out with 30 first, after
            // every card of power 6 or more.
            std::stable_sort(sorted.begin(), sorted.end(), byKey([](const CardRef& c) { return c->card->power; }));
            break;
        case CardSorting::Colour:
            std::stable_sort(sorted.begin(), sorted.end(),
                             byKey([](const CardRef& c) { return static_cast<std::int32_t>(c->card->colour); }));
            break;
        case CardSorting::Ability:
            std::stable_sort(sorted.begin(), sorted.end(),
                             byKey([](const CardRef& c) { return c->card->ability ? c->card->ability->id : -1; }));
            break;
        case CardSorting::Set:
            std::stable_sort(sorted.begin(), sorted.end(), byKey([](const CardRef& c) {
                                 // Highest first applies to text as well, so localised set names
                                 // run in descending order and the result depends on the chosen
                                 // language.
                                 const auto set = CardLibraryManager::GetSetForCard(*c->card);
                                 return set ? set->LocalisedName() : std::string();
                             }));
            break;
        case CardSorting::Price:
            std::stable_sort(sorted.begin(), sorted.end(), byKey([](const CardRef& c) {
                                 // The price depends on condition and shininess too, so two copies
                                 // of the same card can end up apart.
                                 return CardPriceManager::GetCardPrice(c->card->id, c->condition, c->shiny);
                             }));
            break;
        case CardSorting::Condition:
            std::stable_sort(sorted.begin(), sorted.end(),
                             byKey([](const CardRef& c) { return static_cast<std::int32_t>(c->condition); }));
            break;
    }
    renderedCards = std::move(sorted);
}

// RenderTiles sorts by itself, so changing the order and drawing again is enough. The focus
// returns to the same position in the list, which may now hold a different card.
void OwnedCardsUIManager::ChangeCardSorting() {
    currentSortOrder = EnumHelper::Next(currentSortOrder);
    RenderCurrentSortOrder();
    RenderTiles(true);
}

void OwnedCardsUIManager::RenderCurrentSortOrder() {
    engine::Text* label = currentSortText.Get();
    if (!label) return;
    // The order by power is labelled with both words, as "Power/Rarity" in the player's language;
    // the others show just their own name.
    const std::string order = currentSortOrder == CardSorting::Power
                                  ? LocalisationUtility::GetLocalisation("Power") + "/" +
                                        LocalisationUtility::GetLocalisation("Rarity")
                                  : LocalisationUtility::EnumToLocalisedString(currentSortOrder);
    label->SetText(LocalisationUtility::GetLocalisation("Sorted by", false, true) + order);
}

void OwnedCardsUIManager::ToggleHoverSortButton(bool toggle) {
    if (engine::Image* image = sortButtonImage.Get()) image->color = toggle ? hoverSortButtonColour : defaultSortButtonColour;
}

// ---- marks ----

void OwnedCardsUIManager::FocussedCard(const CardRef& card, bool isLoadingGame) {
    seenCards.push_back(card);
    if (isLoadingGame) return;
    const auto it = std::find(renderedCards.begin(), renderedCards.end(), card);
    // The position is found by pointer. A card not in the present list gives -1, which switches
    // off the jumps and makes RenderTiles fall back to the first tile.
    lastFocussedIndex = it == renderedCards.end() ? -1 : static_cast<std::int32_t>(it - renderedCards.begin());
}

bool OwnedCardsUIManager::ToggleFavouritingCard(const CardRef&) { return true; }

void OwnedCardsUIManager::PreventCardTilesFromRefocussing() {
    // Covers the whole pool, hidden tiles included. RenderTiles sets the flag again for each tile
    // it fills.
    for (std::size_t i = 0; i < TileCount(); ++i)
        if (CardOwnedButton* tile = TileAt(i)) tile->refocusAfterSwitchingStates = false;
}

// ---- the tile pool ----

std::size_t OwnedCardsUIManager::TileCount() const {
    const engine::GameObject* section = cardScrollingSection.Get();
    return section ? section->transform()->childCount() : 0;
}

CardOwnedButton* OwnedCardsUIManager::TileAt(std::size_t i) const {
    // This test also covers a missing section, whose count is 0, so the dereference below is
    // sound. A negative index converted to std::size_t becomes huge and ends here too.
    if (i >= TileCount()) return nullptr;
    return cardScrollingSection.Get()->transform()->GetChild(i)->gameObject()->GetComponent<CardOwnedButton>();
}

// The template attaches each new tile to the section, which is what makes it part of the pool; its
// return value is not needed.
void OwnedCardsUIManager::ExtendCardPool(std::int32_t nTilesToRender) {
    engine::GameObject* section = cardScrollingSection.Get();
    if (!section || !cardTileTemplate) return;
    for (std::int32_t i = 0; i < nTilesToRender; ++i) cardTileTemplate(section);
}

// Doubles the step until the cards fit. With renderedTiles at 50 and 95 cards, steps of 10, 20 and
// 40 reach only 60, 70 and 90, so 80 tiles are added and the count becomes 130. The pool never
// shrinks.
void OwnedCardsUIManager::CheckIfNeedingToExtendCardPool() {
    const auto needed = static_cast<std::int32_t>(renderedCards.size());
    if (renderedTiles >= needed) return;
    std::int32_t n = 10;
    while (renderedTiles + n < needed) n *= 2;
    ExtendCardPool(n);
    renderedTiles += n;
}

// ---- laying out ----

void OwnedCardsUIManager::RenderCards(const std::vector<CardRef>& cardsToRender, bool focusFirstCard) {
    renderedCards = cardsToRender;
    // Emptied first, so outside the shop no tile shows a listing left over from an earlier call.
    currentCardsForSale.clear();
    if (InScene(Scene::ZedoRoda))
        if (CardsForSaleManager* stands = cardsForSaleManager.Get()) currentCardsForSale = stands->GetListings();
    RenderTiles(focusFirstCard);
}

// Refills the pool from renderedCards. The pool is extended first so that new tiles take part,
// then every tile is hidden so that none remains from a longer list, and only then are the sorted
// cards put on tiles from the top.
void OwnedCardsUIManager::RenderTiles(bool controllerFocusFirstTile) {
    CheckIfNeedingToExtendCardPool();
    for (std::size_t i = 0; i < TileCount(); ++i)
        if (CardOwnedButton* tile = TileAt(i)) {
            tile->gameObject()->SetActive(false);
            tile->transform()->SetLocalScale(defaultCardTileSize);
        }
    SortCards();

    std::vector<CardRef> clearance;
    auto* clearanceManager = ManagerUtility::FindManager<ClearanceSaleManager>();
    if (!InScene(Scene::DevTools) && clearanceManager && clearanceManager->UpcomingClearanceBooked())
        clearance = clearanceManager->GetCardsToSellAtClearanceSale();

    const std::size_t n = renderedCards.size();
    // The remembered position is used only if it still exists: 7 in a list of five cards falls
    // back to 0, as does -1.
    const std::size_t f =
        lastFocussedIndex >= 0 && static_cast<std::size_t>(lastFocussedIndex) < n ? static_cast<std::size_t>(lastFocussedIndex) : 0;
    const bool shop = InScene(Scene::ZedoRoda);
    const auto* trends = shop ? ManagerUtility::FindManager<TrendManager>() : nullptr;
    const bool animateClearance = animateClearanceSaleIndicators;
    std::int32_t k = 0;
    for (std::size_t i = 0; i < n; ++i) {
        CardOwnedButton* tile = TileAt(i);
        if (!tile) break;
        const CardRef& copy = renderedCards[i];
        tile->gameObject()->SetActive(true);
        const bool forSale = std::any_of(currentCardsForSale.begin(), currentCardsForSale.end(),
                                         [&](const auto& listing) { return listing && SameSerial(listing->card, copy); });
        const bool seen =
            std::any_of(seenCards.begin(), seenCards.end(), [&](const CardRef& c) { return SameSerial(c, copy); });
        tile->refocusAfterSwitchingStates = true;
        for (const auto& indicator : {hoverCardFillIndicator, hoverCardFillIndicatorBinder})
            if (indicator && std::find(tile->holdIndicators.begin(), tile->holdIndicators.end(), indicator) ==
                                 tile->holdIndicators.end())
                tile->holdIndicators.push_back(indicator);
        // The fraction tells the tile how far down the list it is: with four cards the values are
        // 0.25, 0.5, 0.75 and 1. The division is sound because n is at least 1 inside the loop.
        tile->SetCard(copy, forSale, this, static_cast<float>(i + 1) / static_cast<float>(n), i == 0);
        // Set before the distance check that follows, which measures against it.
        if (engine::GameObject* midpoint = ownedCardsScrollMidpoint.Get()) tile->scrollManagerMidpoint = midpoint->transform();
        tile->CheckDistanceFromMidPoint();
        tile->scrollManager = ownedCardsScrollContainer;
        // A pooled tile listens to the container's scrolling once, however often it is laid out.
        if (ScrollContainerLogic* scroll = ownedCardsScrollContainer.Get(); scroll && !tile->listensToScroll) {
            const engine::Ref<CardOwnedButton> listener(tile);
            scroll->onScroll.AddListener([listener] {
                if (listener) listener->CheckDistanceFromMidPoint();
            });
            tile->listensToScroll = true;
        }
        // Both neighbours are written every time, null at the ends, so a reused tile keeps no link
        // into an earlier, longer list.
        tile->downSelectionObject = i + 1 < n ? TileAt(i + 1) : nullptr;
        tile->upSelectionObject = i > 0 ? TileAt(i - 1) : nullptr;
        if (controllerFocusFirstTile && i == f) {
            const engine::Ref<CardOwnedButton> focus(tile);
            // The focus is set shortly after the layout, through a Ref, so a tile destroyed in the
            // meantime is skipped.
            TimerUtility::AddTimer(0.01f, [focus] {
                if (!focus) return;
                if (auto* controller = ManagerUtility::FindManager<ControllerManager>())
                    controller->SetDefaultFocusForState(focus.Get());
            });
        }
        // The marks below belong to the shop; in other scenes they are left untouched.
        if (!shop) continue;
        tile->ToggleIsNew(!seen);
        tile->ToggleChartIndicator(trends && trends->CardIsTrending(*copy->card));
        const auto favourites = std::count_if(favouritedCards.begin(), favouritedCards.end(),
                                              [&](const CardRef& c) { return SameSerial(c, copy); });
        tile->ToggleFavouriteCardIcon(favourites == 1);
        const bool onClearance =
            std::any_of(clearance.begin(), clearance.end(), [&](const CardRef& c) { return SameSerial(c, copy); });
        if (animateClearance) {
            SetActive(tile->soldInClearanceSaleIndicator, false);
            if (onClearance) {
                const engine::Ref<CardOwnedButton> marked(tile);
                // Sale marks appear one after another, at 0.8, 0.9 and 1.0 seconds and so on. The
                // counter k rises only for marked cards, so unmarked ones between them leave no
                // gap in the rhythm.
                TimerUtility::AddTimer(0.8f + 0.1f * static_cast<float>(k++), [marked] {
                    if (!marked) return;
                    if (auto* audio = ManagerUtility::FindManager<AudioManager>()) audio->PlayGlobalSound("NPCVoice5");
                    SetActive(marked->soldInClearanceSaleIndicator, true);
                });
            }
        } else {
            SetActive(tile->soldInClearanceSaleIndicator, onClearance);
        }
    }
    const engine::Ref<ScrollContainerLogic> container = ownedCardsScrollContainer;
    // The grid is measured a moment after the tiles have been switched on and filled, not in the
    // middle of the layout.
    TimerUtility::AddTimer(0.01f, [container] {
        if (container) container->DetermineGridValues(true);
    });
    if (ScrollContainerLogic* scroll = container.Get()) scroll->SetupDirectionalControllerSelection(false);
    // The animation is asked for once and used up by this layout; later ones set the marks
    // directly.
    animateClearanceSaleIndicators = false;
}

// Closes the panel as if the pointer had left its collider, which also clears cursorInCollider.
// The usual checks apply, so it does nothing while a controller is active or the current state
// hides the collection.
void MwButtons::CloseOwnedCardsButton::HandleSelection() {
    if (auto* panel = ManagerUtility::FindManager<OwnedCardsUIManager>())
        panel->ToggleOwnedCards(false, true, false, true, false, false);
}
