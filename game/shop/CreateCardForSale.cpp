/*
 * Turns focus, clicks, drags and controller input on a stand into changes of its listing, and
 * keeps the stand's objects, its collider and the shared CardsForSaleManager in step.
 * currentListing is the state everything depends on: null means an empty stand. A dropped card
 * goes through DropCardOntoStand, which clears the stand and calls AddCard; a click goes through
 * ManuallyRemoveListing and RemoveCardFromSale to ClearStand. HandleAwake has to run first,
 * because it looks up the managers and stores the empty stand's collider, which ClearStand
 * restores. Timers advanced in HandleUpdate hold off input that follows too soon after a
 * placement.
 */
#include "game/shop/CreateCardForSale.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/LoggingUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/MathUtilities.h"
#include "game/core/ToTextUtilities.h"
#include "game/core/DaySchedule.h"
#include "game/core/ShopDay.h"
#include "game/market/CardPriceManager.h"
#include "game/room/AudioManager.h"
#include "game/room/WorldCardHandler.h"
#include "game/room/WorldObjectAnimate.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/shop/CustomerManager.h"
#include "game/shop/TagManager.h"
#include "game/ui/CancelDragIconManager.h"
#include "game/room/CardHoverCloneHandler.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/NotificationManager.h"
#include "game/ui/UIStateManager.h"

namespace {
// An unset reference is skipped, so callers can switch parts of the stand without checking that
// the scene supplied them.
void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* go = object.Get()) go->SetActive(value);
}

void ShowCard(const engine::Ref<engine::GameObject>& view, const std::shared_ptr<Types::PhysicalCard>& card) {
    if (engine::GameObject* go = view.Get())
        if (auto* handler = go->GetComponentInChildren<WorldCardHandler>(true)) handler->SetCard(card);
}

void HideCancelDragIcon() {
    if (auto* icon = ManagerUtility::FindManager<CancelDragIconManager>()) icon->DisableIcon();
}
}  // namespace

// The holder object assigned in the scene wins; the general lookup is used only when the holder is
// unset or lacks the component.
CardsForSaleManager& CreateCardForSale::Manager() const {
    if (const engine::GameObject* holder = cardsForSaleManagerGo.Get())
        if (auto* manager = holder->GetComponent<CardsForSaleManager>()) return *manager;
    return *ManagerUtility::GetManager<CardsForSaleManager>();
}

bool CreateCardForSale::ControllerActive() const {
    const ControllerManager* controller = controllerManager.Get();
    return controller && controller->controllerActive;
}

// A missing UIStateManager counts as not interactive, while a missing SetReleaseManagers simply
// means that no release is in progress.
bool CreateCardForSale::CanBeInteractedWith() const {
    const UIStateManager* ui = uiStateManager.Get();
    const SetReleaseManagers* releases = setReleaseManagers.Get();
    return ui && ui->GetCurrentState() == UIStateManager::UIStateType::RoomState && !(releases && releases->setReleaseOcurring);
}

// ---- hooks ----

void CreateCardForSale::HandleAwake() {
    uiStateManager = ManagerUtility::FindManager<UIStateManager>();
    ownedCardsUIManager = ManagerUtility::FindManager<OwnedCardsUIManager>();
    inventoryManager = ManagerUtility::GetManager<InventoryManager>();
    setReleaseManagers = ManagerUtility::FindManager<SetReleaseManagers>();
    audioManager = ManagerUtility::FindManager<AudioManager>();
    hoverClone = Manager().hoverClone;
    if (!boxCollider.Get()) boxCollider = GetComponent<engine::BoxCollider>();
    // The collider as the scene made it is the empty stand's. It is taken before the stand is
    // cleared: clearing puts the small collider back, which until then would be a box of no size
    // that no ray can hit.
    if (const engine::BoxCollider* box = boxCollider.Get()) {
        colliderSizeWithoutCard = box->size;
        colliderCenterWithoutCard = box->center;
    }
    ClearStand(true);
    SetActive(outlineRing, false);
    ToggleDragText(false);
    // The flight lasts until the time of the curve's last key: a last key at 0.8 gives 0.8
    // seconds. A curve without keys gives 0, and HandleUpdate then never moves the card.
    const auto& keys = cardFlyingOffAnimationCurve.keys();
    cardFlyOffTimerMax = keys.empty() ? 0.0f : keys.back().time;
    if (const engine::GameObject* flyOff = card3DFlyOff.Get()) cardFlyOffStartingPosition = flyOff->transform()->position();
    tagManager = ManagerUtility::FindManager<TagManager>();
}

void CreateCardForSale::HandleDirectionalUnfocus() {
    WorldCollider::HandleDirectionalUnfocus();
    Manager().lastFocussedStand = this;
}

void CreateCardForSale::HandleUpdate() {
    WorldCollider::HandleUpdate();
    const float dt = engine::Time::deltaTime();
    // Both timers grow without limit and are set back to 0 by a placement. The tag timer starts at
    // 10, well past its 0.3 second limit, so a stand that never had a tag is not held back by it.
    tagPlacedOnStandTimer += dt;
    cardPlacedOnStandTimer += dt;
    // A timer at or past the maximum means no flight is running. StartCardFlyOffAnimation starts
    // one by setting the timer to 0.
    if (cardFlyOffTimer >= cardFlyOffTimerMax) return;
    cardFlyOffTimer += dt;
    engine::GameObject* flyOff = card3DFlyOff.Get();
    const engine::Transform* end = cardFlyOffFinalPosition.Get();
    if (!flyOff) return;
    if (end) {
        // The curve is read at the elapsed seconds and gives the share of the way covered: 0 is
        // the starting position, 0.25 a quarter of the way, 1 the final position.
        const float c = cardFlyingOffAnimationCurve.Evaluate(cardFlyOffTimer);
        flyOff->transform()->SetPosition(cardFlyOffStartingPosition + (end->position() - cardFlyOffStartingPosition) * c);
    }
    // The same update that reaches the end hides the flying card, since the next one returns early
    // above.
    if (cardFlyOffTimer >= cardFlyOffTimerMax) flyOff->SetActive(false);
}

void CreateCardForSale::PlaceCancelDragIcon() {
    auto* icon = ManagerUtility::FindManager<CancelDragIconManager>();
    const engine::Camera* camera = engine::Camera::main();
    if (!icon || !camera) return;
    engine::Vector3 at = camera->WorldToScreenPoint(transform()->position());
    // The offset follows the screen height, so it looks alike at any resolution: at a height of
    // 1080 the icon's y is 54 less than the stand's.
    at.y -= 0.05f * static_cast<float>(engine::Screen::height());
    icon->SetPosition(at);
}

void CreateCardForSale::HandleFocusStart() {
    if (WorldObjectAnimate* ring = highlightRingScaleUp.Get()) {
        ring->Initialize(false);
        ring->StartForwardAnimation();
    }
    const CursorManager* cursor = cursorManager.Get();
    // A dragged card may go on an empty stand, so this case comes before the check for a listing.
    // A dragged tag needs a card to belong to and is handled only after that check.
    if (cursor && cursor->draggingPhysicalCard) {
        SetActive(outlineRing, true);
        if (ControllerActive()) PlaceCancelDragIcon();
        return;
    }
    if (!currentListing || !CanBeInteractedWith()) return;
    if (cursor && cursor->draggingTag) {
        SetActive(outlineRing, true);
        PlaceCancelDragIcon();
    } else {
        UpdateHoverClone();
    }
}

// ManuallyRemoveListing also calls this directly, after the listing is gone. The clone is then
// skipped here, because RemoveCardFromSale has already ended its focus.
void CreateCardForSale::HandleFocusEnd() {
    if (currentListing)
        if (CardHoverCloneHandler* clone = hoverClone.Get()) clone->EndFocus(currentListing->card);
    SetActive(outlineRing, false);
    if (ControllerManager* controller = controllerManager.Get()) controller->ClearCurrentlyFocussedSelectable(false);
}

void CreateCardForSale::HandleFocusUpdate() {
    if (!CanBeInteractedWith()) return;
    CursorManager* cursor = cursorManager.Get();
    InputManager* input = inputManager.Get();
    if (!cursor || !input) return;
    const bool controller = ControllerActive();
    // Going back cancels both kinds of drag, whichever is running, and lifts the blockers for the
    // card and tag screens. uiStateManager needs no check here, as CanBeInteractedWith has already
    // found it set.
    if (controller && input->IsGoingBack()) {
        cursor->StopDraggingPhysicalCard();
        cursor->StopDraggingTag();
        EndFocus();
        uiStateManager->SwitchState(UIStateManager::UIStateType::RoomState);
        HideCancelDragIcon();
        if (ControllerManager* c = controllerManager.Get()) {
            c->ToggleBlockerForStateActions(ownedCardsUIManager.Get(), false);
            c->ToggleBlockerForStateActions(tagManager.Get(), false);
        }
    } else if ((cursor->draggingPhysicalCard || cursor->droppedCardLastFrame) && !controller && input->IsDroppingDraggedItem()) {
        DropCardOntoStand();
    } else if (currentListing) {
        // This may empty the stand, so the tag branch below cannot rely on currentListing any
        // more; AddTagToStand checks it again.
        if (input->IsSelecting()) ManuallyRemoveListing();
        if ((cursor->draggingTag || cursor->droppedTagLastFrame) && !controller && input->IsDroppingDraggedItem()) {
            if (ControllerManager* c = controllerManager.Get()) c->ClearCurrentlyFocussedSelectable(false);
            AddTagToStand();
        }
    }
}

void CreateCardForSale::HandleSelection() {
    WorldCollider::HandleSelection();
    // Without the interval, the press that placed a card could take it straight back. With the
    // default of 0.5, a press 0.2 seconds after the drop is ignored.
    if (!CanBeInteractedWith() || cardPlacedOnStandTimer < cardPlacedOnStandInterval) return;
    CursorManager* cursor = cursorManager.Get();
    const bool controller = ControllerActive();
    if (controller && cursor && cursor->draggingPhysicalCard) {
        DropCardOntoStand();
        // The card has to go first, because a tag can only be attached to an existing listing. The
        // tag drag is ended last, because AddTagToStand reads the dragged tag from the cursor.
        if (cursor->draggingTag) {
            AddTagToStand();
            cursor->StopDraggingTag();
        }
    } else if (controller && cursor && cursor->draggingTag) {
        if (ControllerManager* c = controllerManager.Get()) c->ClearCurrentlyFocussedSelectable(false);
        AddTagToStand();
        cursor->StopDraggingTag();
    } else if (currentListing) {
        ManuallyRemoveListing();
    }
    Manager().UpdateCardStandSelectables(false);
    EndFocus();
}

// ---- listing ----

void CreateCardForSale::AddCard(const CardRef& card, const engine::Decimal& price) {
    // Both the copy and its catalogue entry are required; the entry's name is read for the log at
    // the end, after the listing has been registered.
    if (!card || !card->card) throw std::logic_error("A stand takes a card copy of the catalogue");
    SetActive(outlineRing, false);
    CardsForSaleManager& manager = Manager();
    // One card copy has at most one listing, so an existing one, for instance on another stand, is
    // withdrawn before the new one is made.
    if (manager.CardInListings(card)) manager.RemoveCardFromSale(card, true);
    if (AudioManager* audio = audioManager.Get()) audio->PlayGlobalSound("PlaceCardForSale");
    SetActive(particles, true);
    if (const engine::GameObject* p = particles.Get())
        for (auto* system : p->GetComponentsInChildren<engine::ParticleSystem>(true)) {
            // Stopping first makes the effect start over even when the one from an earlier
            // placement is still playing.
            system->Stop(true);
            system->Play();
        }
    auto listing = std::make_shared<Types::CardStoreListing>();
    listing->card = card;
    listing->price = price;
    // This must be set before UpdateListingUI, which takes the card and the price from
    // currentListing.
    currentListing = listing;
    UpdateListingUI();
    manager.UpdateListing(listing, gameObject());
    if (CustomerManager* customers = ManagerUtility::FindManager<CustomerManager>()) customers->CardAddedForSale();
    if (OwnedCardsUIManager* owned = ownedCardsUIManager.Get(); owned && owned->ownedCardsOpen)
        if (InventoryManager* inventory = inventoryManager.Get()) owned->RenderCards(inventory->GetPlayerCardsInCollectionTab(), false);
    ToggleBigCollider(true);
    manager.ToggleDragTextOnStands(false);
    if (ControllerManager* controller = controllerManager.Get()) controller->ClearCurrentlyFocussedSelectable(true);
    LoggingUtility::WriteToLog("Card put up for sale with name " + card->card->name);
}

void CreateCardForSale::DropCardOntoStand() {
    // Checked before anything changes: when the present listing may not be removed, the stand
    // stays as it is and the player goes on dragging the card.
    if (!CanRemoveCurrentListing()) return;
    CursorManager* cursor = cursorManager.Get();
    // The card is held in a local, because StopDraggingPhysicalCard is called on the cursor
    // further down.
    const CardRef dragged = cursor ? cursor->currentlyDraggingCard : nullptr;
    if (!dragged) return;
    // Clearing here gives the old listing's tag back. AddCard replaces currentListing without
    // looking at its tag, so skipping this would leave that tag marked as on a stand.
    ClearStand(true);
    AddCard(dragged, CardPriceManager::GetCardPrice(dragged));
    ControllerManager* controller = controllerManager.Get();
    if (controller) controller->SwitchScheme(ControllerManager::ControllerSchemeType::Cursor);
    HideCancelDragIcon();
    // Starts the interval in which HandleSelection ignores presses.
    cardPlacedOnStandTimer = 0.0f;
    cursor->StopDraggingPhysicalCard();
    if (controller && controller->controllerActive) controller->ToggleBlockerForStateActions(ownedCardsUIManager.Get(), false);
}

void CreateCardForSale::AddTagToStand(const std::shared_ptr<Types::Tag>& tag) {
    // A null tag is ignored, but a tag for an empty stand is a caller's error and throws.
    if (!tag) return;
    if (!currentListing) throw std::logic_error("A price tag goes only on a stand that holds a card");
    tagPlacedOnStandTimer = 0.0f;
    // The old tag has to be given back before SetTag overwrites it, since the listing is the only
    // place where the stand keeps it.
    RemoveCurrentTagFromStand();
    if (engine::SpriteRenderer* mesh = tagMesh.Get())
        if (const TagManager* tags = tagManager.Get()) mesh->sprite = tags->GetSpriteForTag(*tag);
    currentListing->SetTag(tag);
    SetActive(tagParent, true);
    UpdateListingUI();
    Manager().UpdateListing(currentListing, gameObject());
}

void CreateCardForSale::AddTagToStand() {
    // This tidying runs before the checks below, so the ring, the icon and the blocker go away
    // even when the tag ends up not being used. A refusal shake still running is ended and reset
    // too.
    if (WorldObjectAnimate* shake = tagCantBeRemoveAnimation.Get()) {
        shake->FinishAnimation();
        shake->ResetAnimation();
    }
    SetActive(outlineRing, false);
    HideCancelDragIcon();
    Manager().controllerFocussingStands = false;
    if (ControllerActive())
        if (ControllerManager* c = controllerManager.Get()) c->ToggleBlockerForStateActions(tagManager.Get(), false);
    if (!currentListing) return;
    // A CustomerCreator tag stays until its card sells: the dragged tag is not used.
    if (const auto onStand = currentListing->GetTag(); onStand && onStand->effect == Types::TagEffect::CustomerCreator) return;
    const CursorManager* cursor = cursorManager.Get();
    const auto tag = cursor ? cursor->currentlyDraggingTag : nullptr;
    if (!tag) return;
    AddTagToStand(tag);
    if (TagManager* tags = tagManager.Get()) tags->ToggleTagOnStand(tag, true);
    const InputManager* input = inputManager.Get();
    // The hover clone is redrawn to show the new tag, except when the latest input came from a
    // controller.
    if (!input || !input->GetInput() || input->GetInputType() != InputManager::Dto::InputType::Controller) UpdateHoverClone();
    if (tag->effect != Types::TagEffect::CustomerCreator) return;
    // The tag brings one more buyer today: at the opening when placed in the morning, at the next
    // look at the day's schedule when the shop is open, none in the evening.
    const auto* turns = &ShopDay::Current();
    auto* dayEvents = &DaySchedule::Current();
    // For an opening hour of 9.0 the morning event lands at 9.2. With the shop open, the time 0
    // makes the event due at once.
    if (turns->turnState == ShopDay::TurnState::Morning)
        dayEvents->AddEventToDaySchedule(ShopDay::GetShopOpenHour() + 0.2f, DaySchedule::DayEventType::CustomerEntering);
    else if (turns->turnState == ShopDay::TurnState::OpenShop)
        dayEvents->AddEventToDaySchedule(0.0f, DaySchedule::DayEventType::CustomerEntering);
}

// Only the TagManager is told; the listing itself keeps its tag. Callers must drop the listing or
// set another tag right after, or the same tag could be given back twice.
void CreateCardForSale::RemoveCurrentTagFromStand() {
    if (!currentListing) throw std::logic_error("A stand gives back a tag only while it holds a card");
    if (const auto tag = currentListing->GetTag())
        if (TagManager* tags = tagManager.Get()) tags->ToggleTagOnStand(tag, false);
}

// The tag is given back first, because it is reached through currentListing. With reclaimTag false
// the listing is dropped and its tag is not returned. The CardsForSaleManager is not told here;
// RemoveCardFromSale does that.
void CreateCardForSale::ClearStand(bool reclaimTag) {
    if (currentListing && reclaimTag) RemoveCurrentTagFromStand();
    currentListing = nullptr;
    SetActive(card3DParent, false);
    SetActive(cardOnStand, false);
    SetActive(listingPriceUI, false);
    SetActive(tagParent, false);
    ToggleBigCollider(false);
}

bool CreateCardForSale::CanRemoveCurrentListing() {
    // An empty stand or a listing without a tag counts as removable, so DropCardOntoStand can use
    // the same check for empty and occupied stands.
    const auto tag = currentListing ? currentListing->GetTag() : nullptr;
    if (!tag || tag->effect != Types::TagEffect::CustomerCreator) return true;
    if (AudioManager* audio = audioManager.Get()) audio->PlayGlobalSound("RepLossQuick");
    if (WorldObjectAnimate* shake = tagCantBeRemoveAnimation.Get()) shake->StartForwardAnimation();
    return false;
}

void CreateCardForSale::ManuallyRemoveListing() {
    // The tag check runs first, so its sound and shake play even within the 0.3 seconds after a
    // tag was placed. That delay keeps the click that dropped a tag from also removing the card.
    if (!CanRemoveCurrentListing() || tagPlacedOnStandTimer <= 0.3f) return;
    if (const CursorManager* cursor = cursorManager.Get(); cursor && cursor->draggingTag) return;
    // Kept for the notice below, as currentListing is null by then.
    const CardRef card = currentListing ? currentListing->card : nullptr;
    // Has to come before the removal, because it reads the card from currentListing.
    StartCardFlyOffAnimation();
    RemoveCardFromSale();
    HandleFocusEnd();
    // A click on a stand takes its card back: the player is told where it went.
    if (card && card->card)
        if (auto* notices = ManagerUtility::FindManager<NotificationManager>())
            notices->ShowMiniNotification(ToTextUtilities::ReplaceAll(
                LocalisationUtility::GetLocalisation("{cardName} is back in your collection"), "{cardName}",
                card->card->LocalisedName()));
}

// Does not ask CanRemoveCurrentListing, so a card with a CustomerCreator tag is removed as well;
// callers acting for the player check that first. On an empty stand it does nothing.
void CreateCardForSale::RemoveCardFromSale() {
    if (!currentListing) return;
    const CardRef card = currentListing->card;
    if (CardHoverCloneHandler* clone = hoverClone.Get()) clone->EndFocus(card);
    Manager().RemoveCardFromSale(card, true);
    ClearStand(true);
}

void CreateCardForSale::StartCardFlyOffAnimation() {
    engine::GameObject* flyOff = card3DFlyOff.Get();
    if (!flyOff || !currentListing) return;
    flyOff->SetActive(true);
    ShowCard(card3DFlyOff, currentListing->card);
    if (const engine::GameObject* card = card3D.Get()) flyOff->transform()->SetPosition(card->transform()->position());
    // Setting the timer to 0 is what makes HandleUpdate move the card from its next call on.
    cardFlyOffTimer = 0.0f;
}

void CreateCardForSale::UpdateListingUI() {
    SetActive(listingPriceUI, true);
    SetActive(card3DParent, true);
    SetActive(cardOnStand, true);
    if (currentListing) {
        ShowCard(card3D, currentListing->card);
        ShowCard(cardOnStand, currentListing->card);
    }
    // Ends the display of a card still flying off when a new listing is shown on the same stand.
    SetActive(card3DFlyOff, false);
    if (const engine::GameObject* label = listingPriceUI.Get())
        if (auto* text = label->GetComponentInChildren<engine::Text>(true))
            text->SetText(currentListing ? ToTextUtilities::GetMoneyToString(currentListing->price, false, true) : std::string());
}

void CreateCardForSale::UpdateHoverClone() {
    CardHoverCloneHandler* clone = hoverClone.Get();
    // Without a listing there is nothing to show, so this can be called after any change to the
    // stand.
    if (!clone || !currentListing) return;
    clone->StartFocus(currentListing->card, true, true, false, true, -1.0f, currentListing->price);
    if (const auto tag = currentListing->GetTag()) clone->SetTag(tag);
}

void CreateCardForSale::ToggleBigCollider(bool toggle) {
    engine::BoxCollider* box = boxCollider.Get();
    if (!box) return;
    // An occupied stand uses the scene's with-card box, an empty one the box stored by
    // HandleAwake. Size and centre change together, as one without the other would misplace the
    // hit area.
    box->size = toggle ? colliderSizeWithCard : colliderSizeWithoutCard;
    box->center = toggle ? colliderCenterWithCard : colliderCenterWithoutCard;
}

void CreateCardForSale::ToggleDragText(bool toggle) {
    engine::Text* text = dragText.Get();
    if (!text) return;
    text->gameObject()->SetActive(toggle);
    if (toggle) text->SetText(LocalisationUtility::GetLocalisation("Drag Card Here"));
}

// Only the two card objects are switched. The listing, price label, tag and collider stay as they
// are, so the card remains for sale while hidden.
void CreateCardForSale::ToggleCardForSale(bool toggle) {
    SetActive(card3DParent, toggle);
    SetActive(cardOnStand, toggle);
}

void CreateCardForSale::ModifyPrice(bool increase) {
    if (!currentListing) return;
    const engine::Decimal market = CardPriceManager::GetCardPrice(currentListing->card);
    // The step is 5% of the market price, rounded to five cents, and not of the asking price, so
    // steps up and down stay equal. A market price of 12.00 gives steps of 0.60. At 0.20 the 5% is
    // 0.01, which rounds to 0, and the minimum step of 0.05 applies.
    engine::Decimal step = MathUtilities::RoundToFiveCents(market * engine::Decimal::FromScaled(5, 2));
    if (step == engine::Decimal(0)) step = engine::Decimal::FromScaled(5, 2);
    if (increase) {
        currentListing->price = currentListing->price + step;
    } else {
        currentListing->price = currentListing->price - step;
        // The price stops at zero: 0.30 lowered by a step of 0.60 becomes 0, not -0.30.
        if (currentListing->price < engine::Decimal(0)) currentListing->price = engine::Decimal(0);
    }
    UpdateListingUI();
}
