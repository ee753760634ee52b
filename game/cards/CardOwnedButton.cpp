#include "game/cards/CardOwnedButton.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "game/cards/CardBinderManager.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/cards/InventoryManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneUtility.h"
#include "game/core/TimerUtility.h"
#include "game/core/ToTextUtilities.h"
#include "game/events/AcceptedBountiesUiManager.h"
#include "game/events/BountyBoard.h"
#include "game/market/CardDisplayManager.h"
#include "game/market/CardPriceManager.h"
#include "game/market/NewsManager.h"
#include "game/room/AudioManager.h"
#include "game/room/CardImageHandler.h"
#include "game/shop/BargainBinManager.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/shop/CreateCardForSale.h"
#include "game/room/CardHoverCloneHandler.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/ScreenSizeUtility.h"
#include "game/ui/ScrollContainerLogic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIElementAnimate.h"
#include "game/ui/UIStateManager.h"

namespace {

using UIStateType = UIStateManager::UIStateType;

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

bool InScene(SceneUtility::Scene scene) { return SceneUtility::currentScene == scene; }

UIStateType CurrentUiState() {
    const auto* ui = ManagerUtility::FindManager<UIStateManager>();
    return ui ? ui->GetCurrentState() : UIStateType::RoomState;
}

}  // namespace

// ---- steps ----

void CardOwnedButton::Awake() {
    if (const engine::GameObject* visible = tile.Get()) tileImage = visible->GetComponent<engine::Image>();
    screenSizeUtility = ManagerUtility::FindManager<ScreenSizeUtility>();
}

void CardOwnedButton::Start() {
    InputManager* input = ManagerUtility::FindManager<InputManager>();
    if (!input) return;
    input->FollowTouchMode(*this, [this](bool touch) { ApplyTouchMode(touch); });
}

void CardOwnedButton::ApplyTouchMode(bool touch) {
    engine::BoxCollider2D* box = smallCollider.Get();
    if (!box) return;
    if (!pointerColliderHeight_) pointerColliderHeight_ = box->size.y;
    box->size = {box->size.x, touch ? 55.0f : *pointerColliderHeight_};
}

void CardOwnedButton::OnEnable() {
    enableTimer = 0.0f;
    const InputManager* input = ManagerUtility::FindManager<InputManager>();
    if (!input) return;
    // A finger lifting from the list must not land on a tile that has just appeared under it.
    if (input->OnMobile()) canBeFocussed = false;
}

void CardOwnedButton::Update() {
    MwButtons::GenericUIButton::Update();
    enableTimer += engine::Time::deltaTime();
    if (enableTimer > 0.05f) canBeFocussed = true;
}

// ---- content and marks ----

void CardOwnedButton::SetCard(const std::shared_ptr<Types::PhysicalCard>& cardToSet, bool cardForSale,
                              OwnedCardsUIManager* manager, float proportionInList, bool firstCard) {
    ownedCardsUIManager = manager;
    firstCardInList = firstCard;
    finalCardInList = proportionInList == 1.0f;
    if (engine::BoxCollider2D* small = smallCollider.Get()) small->SetEnabled(!finalCardInList);
    if (engine::BoxCollider2D* big = bigCollider.Get()) big->SetEnabled(finalCardInList);
    collider = finalCardInList ? bigCollider : smallCollider;
    if (const engine::GameObject* picture = cardUiElement.Get())
        if (auto* face = picture->GetComponent<CardImageHandler>()) face->SetPhysicalCard(cardToSet);
    SetActive(forSaleIndicator, cardForSale);
    physicalCard = cardToSet;
    hoverSfxPitchOffset = 1.0f + 0.15f * (1.0f - proportionInList);
    if (engine::Image* background = tileImage.Get()) {
        engine::Color colour = ToTextUtilities::GetRarityTextColour(cardToSet->card->rarity, true);
        colour.a = unfocusAlpha;
        background->color = colour;
    }
}

void CardOwnedButton::SetBackgroundAlpha(float alpha) {
    if (engine::Image* background = tileImage.Get()) background->color.a = alpha;
}

void CardOwnedButton::ToggleIsNew(bool toggle) { SetActive(newIndicator, toggle); }

void CardOwnedButton::ToggleChartIndicator(bool toggle) {
    SetActive(chartIndicator, toggle);
    priceChangeIndicatorOn = toggle;
}

void CardOwnedButton::ToggleFavouriteCardIcon(bool favouriting) {
    SetActive(favouriteIndicator, false);
    SetActive(offsetFavouriteIndicator, false);
    if (favouriting) SetActive(priceChangeIndicatorOn ? offsetFavouriteIndicator : favouriteIndicator, true);
}

void CardOwnedButton::CheckDistanceFromMidPoint() {
    const engine::Transform* midpoint = scrollManagerMidpoint.Get();
    if (!midpoint || !screenSizeUtility) return;
    const float height = ScreenSizeUtility::GetScreenSize().y;
    if (height <= 0.0f) return;
    const float ratio = std::fabs(transform()->position().y - midpoint->position().y) / height;
    const engine::GameObject* visible = tile.Get();
    if (!visible) return;
    if (visible->activeSelf() && ratio > maxRatioFromMidpointBeforeDisabling)
        ToggleInMask(false);
    else if (!visible->activeSelf() && ratio <= maxRatioFromMidpointBeforeDisabling)
        ToggleInMask(true);
}

void CardOwnedButton::ToggleInMask(bool toggle) {
    SetActive(tile, toggle);
    if (engine::BoxCollider2D* inUse = (finalCardInList ? bigCollider : smallCollider).Get()) inUse->SetEnabled(toggle);
}

// ---- focus ----

void CardOwnedButton::HandleFocusStart() {
    const InputManager* input = inputManager.Get();
    CursorManager* cursor = cursorManager.Get();
    if (input && input->OnMobile()) {
        if (cursor && cursor->NearestHoveredSelectable(*this)) cursor->currentlyDraggingCard = physicalCard;
        return;
    }
    const OwnedCardsUIManager* panel = ownedCardsUIManager.Get();
    if ((!cursor || !cursor->draggingPhysicalCard) && panel && panel->ownedCardsOpen) FocusCard();
}

void CardOwnedButton::FocusCard() {
    CardHoverPreview::HandleFocusStart();
    if (OwnedCardsUIManager* panel = ownedCardsUIManager.Get()) panel->FocussedCard(physicalCard, false);
    SetBackgroundAlpha(focusAlpha);
    if (!firstCardInList)
        if (UIElementAnimate* animation = focusAnimation.Get()) animation->StartAnimation();
    SetActive(gradientTexture, false);
    SetActive(newIndicator, false);
    isFocussed = true;
}

void CardOwnedButton::HandleFocusEnd() {
    CardHoverPreview::HandleFocusEnd();
    isFocussed = false;
    SetBackgroundAlpha(unfocusAlpha);
    SetActive(gradientTexture, true);
    touchedWhileScrolling = false;
    if (!firstCardInList)
        if (UIElementAnimate* animation = focusAnimation.Get()) {
            animation->StopAnimation();
            animation->ResetState();
        }
    const InputManager* input = inputManager.Get();
    // The pointer left the tile while pressing: the copy goes with it.
    if (input && !input->OnMobile() && input->GetInputType() == InputManager::Dto::InputType::Mouse &&
        input->GetSelectionHold())
        StartDragging();
}

void CardOwnedButton::HandleFocusUpdate() {
    InputManager* input = inputManager.Get();
    if (!input) return;
    const bool touch = input->OnMobile();
    if (touch)
        if (const ScrollContainerLogic* scroll = scrollManager.Get())
            if (std::fabs(scroll->goalScrollAmount - scroll->currentScrollAmount) > 0.5f && scroll->scrollBar &&
                scroll->scrollBar->gameObject()->activeInHierarchy())
                touchedWhileScrolling = true;
    const ControllerManager* controller = controllerManager.Get();
    if (controller && controller->controllerActive) return;
    CursorManager* cursor = cursorManager.Get();
    // A touch device's hit area spans several tiles: the press and the drag belong to the tile
    // nearest the point pressed, as the selection does.
    if (cursor && cursorInsideCollider && !cursor->NearestHoveredSelectable(*this)) return;
    if (input->SelectionInitialPress() && cursor) cursor->currentlyDraggingCard = physicalCard;
    if (touch) {
        if (!input->GetDragStart()) return;
        const engine::Vector2 stick = input->GetLeftStick();
        const float dt = engine::Time::deltaTime();
        const float x = stick.x * dt * 100.0f;
        const float y = std::fabs(stick.y * dt * 100.0f);
        // A sideways drag out of the column, not a scroll of it.
        if ((y < 2.0f && x > 2.0f) || x > 1.5f * y) StartDragging();
    } else if (input->StartingToDragElementInList()) {
        StartDragging();
    }
}

// ---- selection ----

void CardOwnedButton::HandleSelection() {
    // The developer tools' card editors are not part of this build.
    if (InScene(SceneUtility::Scene::DevTools)) return;
    const InputManager* input = inputManager.Get();
    const bool touch = input && input->OnMobile();
    const ControllerManager* controller = controllerManager.Get();
    if (controller && controller->controllerActive) {
        const UIStateType state = CurrentUiState();
        if ((!touch && state == UIStateType::RoomState) || state == UIStateType::CardBinderState) {
            if (CursorManager* cursor = cursorManager.Get()) cursor->currentlyDraggingCard = physicalCard;
            if (auto* news = ManagerUtility::FindManager<NewsManager>()) news->CloseTwitter(false, true);
            StartDragging();
        }
        return;
    }
    EnablePriceChart();
    if (touch && !touchedWhileScrolling && !isFocussed) FocusCard();
}

void CardOwnedButton::EnablePriceChart() {
    const CursorManager* cursor = cursorManager.Get();
    CardHoverCloneHandler* hover = cursor ? cursor->cardHoverClone.Get() : nullptr;
    if (hover) {
        SetActive(hover->chartParent, true);
        SetActive(hover->clickForPriceHistory, false);
        if (engine::Transform* row = hover->cardIconsParentWithPurchasedPrice.Get()) row->gameObject()->SetActive(false);
        SetActive(hover->controllerHoldToPlaceOnSale, false);
        SetActive(hover->controllerHoldToPutInBinder, false);
    }
    // The chart of the copy: the panel's own chart, else the scene's card view draws it.
    CardDisplayManager* display = nullptr;
    if (hover)
        if (engine::GameObject* chart = hover->chartParent.Get()) display = chart->GetComponentInChildren<CardDisplayManager>(true);
    if (!display) display = engine::GameObject::FindObjectOfType<CardDisplayManager>(true);
    if (!display || !physicalCard) return;
    display->SetCard(physicalCard);
    display->RenderCardPriceChart();
}

void CardOwnedButton::HandleAltSelection() {
    const ControllerManager* controller = controllerManager.Get();
    if (controller && controller->controllerActive) {
        EnablePriceChart();
        return;
    }
    if (CurrentUiState() == UIStateType::CardBinderState) return;
    auto* stands = ManagerUtility::FindManager<CardsForSaleManager>();
    if (!stands || !physicalCard) return;
    for (const auto& [stand, listing] : stands->GetListingDictionary()) {
        if (listing) continue;
        engine::GameObject* standObject = stand.Get();
        auto* place = standObject ? standObject->GetComponentInChildren<CreateCardForSale>(true) : nullptr;
        if (!place) continue;
        const auto copy = physicalCard;
        place->AddCard(copy, CardPriceManager::GetCardPrice(copy->card->id, copy->condition, copy->shiny));
        if (OwnedCardsUIManager* panel = ownedCardsUIManager.Get())
            if (auto* inventory = ManagerUtility::FindManager<InventoryManager>())
                panel->RenderCards(inventory->GetPlayerCardsInCollectionTab(), true);
        return;
    }
}

// ---- dragging ----

void CardOwnedButton::StartDragging() {
    OwnedCardsUIManager* panel = ownedCardsUIManager.Get();
    if (panel) panel->ToggleOwnedCards(false, true, true, true, false, false);
    if (UiSoundPlayer* audio = audioManager.Get()) audio->PlayUiSound("MouthPop");
    CursorManager* cursor = cursorManager.Get();
    if (!cursor) return;
    cursor->draggingPhysicalCard = true;
    if (auto* stands = ManagerUtility::FindManager<CardsForSaleManager>()) {
        stands->ToggleCardStandFocusableIndicators(true);
        stands->UpdateCardStandSelectables(true);
    }
    if (CardHoverCloneHandler* hover = cursor->cardHoverClone.Get()) hover->EndFocus(physicalCard);
    const ControllerManager* controller = controllerManager.Get();
    if (!controller || !controller->controllerActive) {
        cursor->StartDraggingPhysicalCard(cursor->currentlyDraggingCard);
        return;
    }
    UnfocusSelf();
    cursor->RecenterCursor();
    // The first case that applies: with the requests open the card goes to a request, so the
    // stands do not take the controller's focus from the rows.
    const UIStateType state = CurrentUiState();
    if (auto* bounties = ManagerUtility::FindManager<AcceptedBountiesUiManager>(); bounties && bounties->bountiesOpen) {
        const auto* board = ManagerUtility::FindManager<BountyBoard>();
        if (board && !board->acceptedAttributeBounties.empty())
            bounties->RenderBounties();
        else if (panel)
            panel->ToggleOwnedCards(false, true, true, true, false, false);
    } else if (state == UIStateType::CardBinderState) {
        if (auto* binder = ManagerUtility::FindManager<CardBinderManager>()) binder->TryAddCardToBinder(physicalCard);
        TimerUtility::AddTimer(0.01f, [] {
            if (auto* c = ManagerUtility::FindManager<CursorManager>()) c->StopDraggingPhysicalCard();
        });
    } else if (state == UIStateType::RoomState) {
        if (auto* stands = ManagerUtility::FindManager<CardsForSaleManager>())
            stands->StartCardStandSelection(cursor->currentlyDraggingCard);
        if (auto* bin = ManagerUtility::FindManager<BargainBinManager>()) {
            bin->ToggleCanBeFocussed(true);
            bin->ToggleDownSelectableForStands(true);
        }
    }
}
