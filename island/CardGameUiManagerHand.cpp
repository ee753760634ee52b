// The player's hand on the card table: the fan, the enlarged card, dragging a card to an area,
// and Mango; and the opponent's hand.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ManagerUtility.h"
#include "game/islandtrip/BattlingCardElements.h"
#include "game/room/CardImageHandler.h"
#include "game/room/WorldCardHandler.h"
#include "game/room/WorldObjectAnimate.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/InputManager.h"
#include "game/ui/ScreenSizeUtility.h"
#include "island/CardBattleManager.h"
#include "island/CardGameDropArea.h"
#include "island/CardGameLegendaryAbilityiesManager.h"
#include "island/CardGameManager.h"
#include "island/CardGameSounds.h"
#include "island/CardGameTimers.h"
#include "island/CardGameTutorialManager.h"
#include "island/CardGameUiManager.h"
#include "island/CardInHandCollider.h"
#include "island/CardTableParts.h"
#include "island/PlayingCardHandler.h"

namespace CardGameIsland {

using namespace TableParts;
using Phase = CardGameManager::CardGameState;

namespace {

// A scene without this manager counts as not confirming, so callers need no null check of their
// own.
bool ConfirmingLegendary() {
    const auto* legendary = ManagerUtility::FindManager<CardGameLegendaryAbilityiesManager>();
    return legendary && legendary->confirmLegendaryButtonActive;
}

// The turn from `from` to `to` the shorter way, in -180 .. 180 degrees.
float ShorterTurn(float from, float to) {
    // Repeat brings the difference into 0 to 360, and anything above 180 is shorter the other way
    // round. From 350 to 10 gives -340, then 20; from 10 to 350 gives 340, then -20.
    float d = engine::Mathf::Repeat(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// CheckCurrentHandCardFocus dereferences the entries without a null check, so it has to call this
// first.
void DropDead(std::vector<engine::Ref<CardInHandCollider>>& list) {
    std::erase_if(list, [](const engine::Ref<CardInHandCollider>& r) { return !r.IsAlive(); });
}

}  // namespace

// ---- Cards coming and going ----

std::vector<CardInHandCollider*> CardGameUiManager::HandCards() const {
    std::vector<CardInHandCollider*> cards;
    const engine::GameObject* hand = playerUiElements.handUiParent.Get();
    if (!hand) return cards;
    // The children of the hand object are the hand: no separate list is kept, and their order is
    // the order of the fan. Children that are no longer alive are passed over, as are those
    // without a CardInHandCollider.
    for (const auto& child : hand->children())
        if (child->IsAlive())
            if (auto* card = child->GetComponent<CardInHandCollider>()) cards.push_back(card);
    return cards;
}

// The two hands work differently. The opponent's cards are a fixed set of objects switched on and
// off, while each of the player's cards is made from the template and destroyed when it leaves.
void CardGameUiManager::AddCardToHand(bool player, const CardRef& card) {
    if (!player) {
        for (const auto& ref : opponentUiElements.opponentHandCards) {
            engine::GameObject* object = ref.Get();
            // An inactive object is a free place. If all of them are active, nothing is shown for
            // the new card.
            if (!object || object->activeSelf()) continue;
            object->SetActive(true);
            if (auto* view = object->GetComponentInChildren<WorldCardHandler>(true)) view->SetCard(card);
            if (auto* animation = object->GetComponent<WorldObjectAnimate>()) {
                animation->ResetAnimation();
                animation->StartForwardAnimation();
            }
            return;
        }
        return;
    }
    engine::GameObject* hand = playerUiElements.handUiParent.Get();
    if (!hand || !cardInHandTemplate) return;
    engine::GameObject* made = cardInHandTemplate(hand);
    auto* handCard = made ? made->GetComponent<CardInHandCollider>() : nullptr;
    if (!handCard) return;
    handCard->uiManager = this;
    if (CardImageHandler* face = handCard->imageHandler.Get()) face->SetPhysicalCard(card);
    // The card starts at the centre of the hand, unturned. HandCardsChanged then records that as
    // its starting pose, so it slides from there to its place in the fan.
    if (auto* rect = made->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    made->transform()->SetLocalEulerAngles({0, 0, 0});
    HandCardsChanged();
}

void CardGameUiManager::RemoveCardFromHand(bool player, const CardRef& card) {
    if (!player) {
        for (const auto& ref : opponentUiElements.opponentHandCards) {
            engine::GameObject* object = ref.Get();
            if (!object || !object->activeSelf()) continue;
            const auto* view = object->GetComponentInChildren<WorldCardHandler>(true);
            if (view && CardPileUtility::SameCard(view->GetPhysicalCard(), card)) {
                // Only switched off, which makes the place free again for AddCardToHand.
                object->SetActive(false);
                return;
            }
        }
        return;
    }
    for (CardInHandCollider* handCard : HandCards()) {
        if (!CardPileUtility::SameCard(handCard->Card(), card)) continue;
        // A card leaves the focus lists before it goes, so no list holds a card that is gone.
        const bool listed = std::any_of(currentlyFocussedCards.begin(), currentlyFocussedCards.end(),
                                        [handCard](const auto& r) { return r.Is(handCard); });
        if (listed || currentlyFocussedCard.Is(handCard)) RemoveCardFromFocus(*handCard, false);
        if (lastFocussedCard.Is(handCard)) lastFocussedCard = nullptr;
        engine::Destroy(handCard->gameObject());
        break;
    }
    // The fan is laid out shortly after Destroy instead of within this call. It is scheduled even
    // if no card matched.
    AfterSeconds(this, 0.01f, [this] { HandCardsChanged(); });
}

// Brings everything that depends on the set of hand cards up to date. It has to follow each
// change, since the fan, the links between neighbours and the buttons are not recomputed on their
// own.
void CardGameUiManager::HandCardsChanged() {
    RecalculateCardsInHandGoalPositions();
    SetDirectionalSelectorsForCardsInHand();
    UpdateMangoButtonVisibility();
    CheckForTriggerFocusIcon();
    // A focus that is already set is left alone; only a visible hand with no focused card gets a
    // default one.
    if (Shown(playerUiElements.handUiParent) && !CurrentlyFocussedCard()) ControllerFocusDefaultCard(0.1f, false);
}

// ---- The fan ----

void CardGameUiManager::RecalculateCardsInHandGoalPositions() {
    const std::vector<CardInHandCollider*> cards = HandCards();
    const auto c = static_cast<std::int32_t>(cards.size());
    if (c == 0) return;
    currentCardHandGoals.clear();
    const float count = static_cast<float>(c);
    // Up to nine cards keep the full spacing of 100. Beyond that they share a width of 900, so
    // twelve cards stand 75 apart.
    const float spacing = std::min(900.0f / count, 100.0f);
    for (std::int32_t n = 0; n < c; ++n) {
        // f is the card's distance from the middle, counted in cards. Five cards get -2 to 2; with
        // four, integer division gives -2 to 1, and the added half centres them at -1.5 to 1.5.
        float f = static_cast<float>(n - c / 2);
        if (c % 2 == 0) f += 0.5f;
        auto* rect = cards[static_cast<std::size_t>(n)]->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        GoalCardTransform goal;
        goal.cardTransform = rect;
        // Cards further out sit lower and lean more. In a hand of five the leftmost has f = -2,
        // which gives x = -200, y = -12 and a rotation of 4 degrees; the rightmost mirrors it at x
        // = 200 and -4 degrees.
        goal.goalAnchoredPosition = {spacing * f, -30.0f * std::fabs(f) / count, 0.0f};
        goal.goalRotation = -10.0f * f / count;
        const engine::Vector2 at = rect->anchoredPosition();
        // Starting from where the card is now lets a new layout take over in the middle of a
        // running one without a jump.
        goal.startingAnchoredPosition = {at.x, at.y, 0.0f};
        goal.startingRotation = engine::Mathf::Repeat(rect->transform()->localEulerAngles().z, 360.0f);
        currentCardHandGoals.push_back(goal);
    }
    // Setting the timer back to zero is what starts the movement, as AlignCardsInHand does nothing
    // once the timer has reached the end of the curve.
    currentHandAnimationTimer = 0.0f;
}

void CardGameUiManager::AlignCardsInHand(float deltaTime) {
    if (!(currentHandAnimationTimer < handAnimationCurve.LastKeyTime())) return;
    currentHandAnimationTimer += deltaTime;
    // The clamp keeps a curve that overshoots from carrying cards past their goals.
    const float t = std::clamp(handAnimationCurve.Evaluate(currentHandAnimationTimer), 0.0f, 1.0f);
    for (const GoalCardTransform& goal : currentCardHandGoals) {
        engine::RectTransform* rect = goal.cardTransform.Get();
        // A card can be destroyed while the fan is still moving, and its goal is then skipped.
        if (!rect) continue;
        const engine::Vector3 p = goal.startingAnchoredPosition +
                                  (goal.goalAnchoredPosition - goal.startingAnchoredPosition) * t;
        rect->SetAnchoredPosition({p.x, p.y});
        // Starting angles lie in 0 to 360 but goals can be negative, so a plain blend could spin a
        // card nearly all the way round. From 356 to 4 the turn is 8 degrees, and halfway the card
        // stands at 360.
        const float turn = ShorterTurn(goal.startingRotation, goal.goalRotation);
        rect->transform()->SetLocalEulerAngles({0, 0, goal.startingRotation + t * turn});
    }
}

void CardGameUiManager::SetDirectionalSelectorsForCardsInHand() {
    const std::vector<CardInHandCollider*> cards = HandCards();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i > 0) cards[i]->leftSelectionObject = cards[i - 1];
        if (i + 1 < cards.size()) cards[i]->rightSelectionObject = cards[i + 1];
    }
    // The board links are refreshed along with the hand's, so every change of the hand reaches
    // both.
    UpdateDirectionalButtonReferences();
}

// ---- Which hand card is looked at ----

CardInHandCollider* CardGameUiManager::CurrentlyFocussedCard() const { return currentlyFocussedCard.Get(); }

// Clearing the focus with null keeps lastFocussedCard, which lets GetCardInHandToFocus return to
// the same card later.
void CardGameUiManager::SetCurrentlyFocussedCard(CardInHandCollider* card) {
    currentlyFocussedCard = card;
    if (card) lastFocussedCard = card;
}

// Collects the cards that are candidates for the focus; CheckCurrentHandCardFocus picks one of
// them. A card is listed once at most, and none is added during a drag.
void CardGameUiManager::AddCardToFocus(CardInHandCollider& card) {
    if (IsCurrentlyDraggingCard()) return;
    DropDead(currentlyFocussedCards);
    const bool listed = std::any_of(currentlyFocussedCards.begin(), currentlyFocussedCards.end(),
                                    [&card](const auto& r) { return r.Is(&card); });
    if (!listed) currentlyFocussedCards.emplace_back(&card);
}

void CardGameUiManager::RemoveCardFromFocus(CardInHandCollider& card, bool draggingCardOut) {
    // The card leaves the list before a successor is looked for, otherwise the front entry could
    // be the very card being removed.
    std::erase_if(currentlyFocussedCards, [&card](const auto& r) { return r.Is(&card) || !r.IsAlive(); });
    if (currentlyFocussedCard.Is(&card)) {
        Show(hoverCard, false);
        // The card shows its own face again now that the enlarged one is gone.
        card.ToggleHandCardImage(true);
        currentlyFocussedCard = nullptr;
        if (!currentlyFocussedCards.empty())
            if (CardInHandCollider* next = currentlyFocussedCards.front().Get()) next->FocusSelf();
    }
    // Dragging a card out ends all focus in the hand, including any that the step above has just
    // passed to the next card.
    if (draggingCardOut) {
        currentlyFocussedCard = nullptr;
        Show(hoverCard, false);
        currentlyFocussedCards.clear();
    }
}

// When several cards are listed at once, the one whose x is nearest the cursor wins. Height is
// ignored, because the cards of the fan lie side by side.
void CardGameUiManager::CheckCurrentHandCardFocus() {
    DropDead(currentlyFocussedCards);
    const engine::GameObject* cursor = cursorManager ? cursorManager->cursorObject.Get() : nullptr;
    if (!cursor || currentlyFocussedCards.empty()) return;
    const float x = cursor->transform()->position().x;
    CardInHandCollider* nearest = nullptr;
    float best = 0.0f;
    for (const auto& ref : currentlyFocussedCards) {
        CardInHandCollider* card = ref.Get();
        const float d = std::fabs(card->transform()->position().x - x);
        if (!nearest || d < best) {
            nearest = card;
            best = d;
        }
    }
    // Acting only on a change keeps the sound and the pop animation from starting again on every
    // call for the same card.
    if (nearest && !currentlyFocussedCard.Is(nearest)) FocusHandCard(*nearest);
}

void CardGameUiManager::FocusHandCard(CardInHandCollider& card) {
    CardGameSounds::Play("NPCVoice13");
    // The previous card gets its own face back before the new one is recorded, since the single
    // enlarged card can stand in for only one hand card.
    if (CardInHandCollider* previous = CurrentlyFocussedCard()) previous->ToggleHandCardImage(true);
    SetCurrentlyFocussedCard(&card);
    card.ToggleHandCardImage(false);
    engine::GameObject* enlarged = hoverCard.Get();
    if (!enlarged) return;
    if (auto* stickers = enlarged->GetComponentInChildren<BattlingCardElements>(true)) {
        stickers->ResetElements();
        const CardRef shown = card.Card();
        stickers->SetCard(shown, BattlingCardElements::kNoOverride, BattlingCardElements::kNoOverride);
        // The card is first set without overrides, and its power is replaced only where the match
        // has modified it.
        if (shown && shown->card && cardGameManager->CardPowerModified(*shown->card))
            stickers->SetPower(cardGameManager->GetCardPower(*shown->card));
    }
    // Placing the card needs the focused card recorded above, and happens before the object is
    // activated so that it appears in the right spot.
    UpdateHoverHandCardPosition();
    if (auto* pop = enlarged->GetComponent<UIElementAnimate>()) {
        pop->Initialize();
        pop->StartAnimation();
    }
    enlarged->SetActive(true);
}

void CardGameUiManager::UpdateHoverHandCardPosition() {
    engine::GameObject* enlarged = hoverCard.Get();
    const CardInHandCollider* focused = CurrentlyFocussedCard();
    if (!enlarged || !focused) return;
    const float width = ScreenSizeUtility::GetScreenSize().x;
    // The offset is a share of the screen width, so it scales with the resolution: a proportion of
    // 0.1 is 192 on a screen 1920 wide. The height is then kept from going below zero.
    engine::Vector3 at = focused->transform()->position() + hoverCardOffsetProportion * width;
    at.y = std::max(at.y, 0.0f);
    enlarged->transform()->SetPosition(at);
}

void CardGameUiManager::ToggleHandUi(bool toggle) {
    // Asks whether the hand is hidden before the Show below changes that, so the focus is set only
    // when the hand really reappears. The two delays add up to about 0.11 seconds.
    if (toggle && !Shown(playerUiElements.handUiParent))
        AfterSeconds(this, 0.1f, [this] { ControllerFocusDefaultCard(0.01f, false); });
    Show(playerUiElements.handUiParent, toggle);
    CheckForTriggerFocusIcon();
    // Hiding the hand also releases its focused card, which takes the enlarged card off the
    // screen.
    if (!toggle)
        if (CardInHandCollider* focused = CurrentlyFocussedCard()) RemoveCardFromFocus(*focused, false);
}

// ---- Picking a card up and dropping it ----

CardGameDropArea* CardGameUiManager::CreatureDropArea() const {
    // The drop area is a component on the same object as its collider. The result is null if that
    // object is gone or has no such component.
    const engine::BoxCollider* box = creatureDropAreaCollider.Get();
    return box ? box->gameObject()->GetComponent<CardGameDropArea>() : nullptr;
}

CardGameDropArea* CardGameUiManager::SupportDropArea() const {
    const engine::BoxCollider* box = supportDropAreaCollider.Get();
    return box ? box->gameObject()->GetComponent<CardGameDropArea>() : nullptr;
}

// Selecting a card means two things. In Mango mode it picks the card for the exchange; otherwise
// it starts a drag, and only with a controller. Outside the player's turn it does nothing.
void CardGameUiManager::CardInHandSelected(CardInHandCollider& card) {
    if (!cardGameManager->PlayersTurn()) return;
    if (!inMangoMode) {
        if (!ControllerActive()) return;
        card.StartDragging();
        // Asked again after StartDragging, so the cancel button appears only if a drag is really
        // under way.
        if (IsCurrentlyDraggingCard()) Show(cancelButton, true);
        return;
    }
    // Two cards are the limit, and further selections are ignored.
    if (cardsSelectedForMangoMode.size() >= 2) return;
    const CardRef chosen = card.Card();
    if (!chosen) return;
    cardsSelectedForMangoMode.push_back(chosen);
    // The focus is released while the card is still in the hand; the next line takes it out of the
    // match's hand.
    RemoveCardFromFocus(card, false);
    cardGameManager->RemoveCardFromHand(true, chosen);
    // The chosen card is displayed in the first place that is still free. ToggleMangoMode empties
    // these places again.
    for (const auto& ref : mangoCards) {
        engine::GameObject* place = ref.Get();
        if (!place || place->activeSelf()) continue;
        place->SetActive(true);
        if (auto* face = place->GetComponentInChildren<CardImageHandler>(true)) face->SetPhysicalCard(chosen);
        break;
    }
    // The second card brings up the confirm button. After the first, a controller needs a new hand
    // card to focus, since the chosen one has just left.
    if (cardsSelectedForMangoMode.size() == 2)
        Show(mangoConfirmButton, true);
    else if (ControllerActive())
        ControllerFocusDefaultCard(0.1f, false);
}

// Both starts and ends a drag: a card begins it, null ends it. The rest of the screen is brought
// into line here, so currentlyDraggingCard should not be set by itself.
void CardGameUiManager::SetCurrentlyDraggingCard(const CardRef& card) {
    currentlyDraggingCard = card;
    const bool dragging = card != nullptr;
    if (!ControllerActive()) {
        if (CardImageHandler* dragged = draggingCardObject.Get()) {
            // The face is set only for a real card. When the drag ends, the picture is simply
            // hidden.
            if (card) dragged->SetPhysicalCard(card);
            dragged->gameObject()->SetActive(dragging);
        }
    } else {
        ShowObjectOf(draggingCardObject, false);
    }
    UpdateDropAreaColliders();
    // The hand is hidden for the length of the drag, and through ToggleHandUi its focus goes too.
    ToggleHandUi(!dragging);
    Show(legendaryButtonParent, cardGameManager->PlayersTurn() && !IsVeryFirstTurnOnIsland() && !dragging &&
                                    !ConfirmingLegendary() && !inMangoMode);
    CheckForTriggerFocusIcon();
    // These checks read the state when the delay ends, so a drag that starts or stops in between
    // is taken into account.
    AfterSeconds(this, 0.02f, [this] {
        Show(nextPhaseButton, !IsCurrentlyDraggingCard() && CanProgressToNextPhase());
        UpdateMangoButtonVisibility();
        ManagerUtility::GetManager<CardGameTutorialManager>()->CheckForMessageUpdate();
    });
}

void CardGameUiManager::UpdateDropAreaColliders() {
    const bool dragging = IsCurrentlyDraggingCard();
    for (const auto& box : {creatureDropAreaCollider, supportDropAreaCollider})
        if (engine::BoxCollider* collider = box.Get()) {
            // The colliders are on only for a drag without a controller, while the highlights
            // below appear with either kind of input.
            collider->SetEnabled(dragging && !ControllerActive());
            if (auto* area = collider->gameObject()->GetComponent<CardGameDropArea>()) area->skipOver = false;
        }
    Show(creatureDropAreaHighlight, dragging);
    Show(supportDropAreaHighlight, dragging);
}

void CardGameUiManager::ToggleDropAreaHover(CardGameDropArea& dropArea, bool creatures, bool toggle) {
    if (!toggle) {
        // Both indicators are hidden, because the row may have filled up since one of them was
        // shown.
        Show(dropArea.areaHoverIndicator, false);
        Show(dropArea.noSpaceIndicator, false);
        return;
    }
    if (cardGameManager->CurrentGameState() != Phase::MainPhase) return;
    const auto& side = cardGameManager->GetState(true);
    // A row is full at five cards. With four there is still room, and the normal hover indicator
    // is shown.
    const bool full = (creatures ? side.creatures : side.supports).size() > 4;
    Show(full ? dropArea.noSpaceIndicator : dropArea.areaHoverIndicator, true);
}

// Has to be called regularly during a drag, as it is what notices the release.
// droppedCardLastFrame stays true until the next call, which finds no drag and clears it, so other
// code has that long to see the drop.
void CardGameUiManager::CheckDragFinish() {
    const bool released = !inputManager->GetSelectionHold() && !inputManager->SelectionInitialPress();
    if (IsCurrentlyDraggingCard() && released) {
        droppedCardLastFrame = true;
        StopDraggingCard();
    } else {
        droppedCardLastFrame = false;
    }
}

void CardGameUiManager::StopDraggingCard() {
    // Only a card that is being dragged can be put down.
    if (!IsCurrentlyDraggingCard()) return;
    // A copy is needed because SetCurrentlyDraggingCard(nullptr) clears the member, while the card
    // is still used below.
    const CardRef card = currentlyDraggingCard;
    lastDroppedCard = card;
    SetCurrentlyDraggingCard(nullptr);
    // A card that was not placed on the board returns to the hand, so a failed drop loses nothing.
    // One already on the board stays there.
    if (!cardGameManager->GetState(true).OnBoard(card)) cardGameManager->AddCardToHand(true, card);
    // The cancel button stays up while the legendary confirmation is on screen.
    if (!Shown(confirmLegendaryButtonParent)) Show(cancelButton, false);
}

// ---- Mango ----

void CardGameUiManager::UpdateMangoButtonVisibility() {
    // Mango is held back on turn 1 of the first battle on the island; from turn 2 on, the other
    // conditions decide.
    const bool firstTurnOfFirstBattle = cardGameManager->CurrentTurn() == 1 &&
                                        ManagerUtility::GetManager<CardGameTutorialManager>()->IsFirstBattleOnIsland();
    Show(mangoButtonParent, cardGameManager->CurrentGameState() == Phase::MainPhase && cardGameManager->PlayersTurn() &&
                                !firstTurnOfFirstBattle && cardGameManager->CanUseMango() && !inMangoMode &&
                                !IsCurrentlyDraggingCard() && !ConfirmingLegendary());
}

// Only opens or closes the selection. The exchange itself is carried out by ConfirmMangoAction.
void CardGameUiManager::PerformMango() { ToggleMangoMode(); }

void CardGameUiManager::ToggleMangoMode() {
    // Flipped first, so everything below, including the hint check, works with the new mode.
    inMangoMode = !inMangoMode;
    Show(legendaryButtonParent, !inMangoMode);
    Show(nextPhaseButton, !inMangoMode && CanProgressToNextPhase());
    ManagerUtility::GetManager<CardGameTutorialManager>()->CheckForMessageUpdate();
    CheckForTriggerFocusIcon();
    Show(mangoUiParent, inMangoMode);
    Show(mangoConfirmButton, false);
    Show(mangoButtonParent, !inMangoMode);
    CheckForTriggerFocusIcon();
    // The selection is dropped on entering and on leaving alike. Chosen cards have already been
    // taken out of the hand, so a caller that wants them back must return them before this runs,
    // as CancelMangoMode does.
    cardsSelectedForMangoMode.clear();
    for (const auto& place : mangoCards) Show(place, false);
    // Indicators are cleared on the board and in the hand. GetCardInHandToFocus passes over cards
    // that show one, so the whole hand can be focused again.
    for (const auto* row : {&playerUiElements.creatureCards, &playerUiElements.supportCards})
        for (const auto& slot : *row)
            if (PlayingCardHandler* s = slot.Get()) Show(s->mangoIndicator, false);
    for (CardInHandCollider* card : HandCards()) Show(card->mangoIndicator, false);
}

// Passes on a copy of the selection, so the list in use stays whole even if Mango mode is toggled
// during the call. The number of cards is not checked here; the confirm button appears only once
// two are chosen.
void CardGameUiManager::ConfirmMangoAction() {
    const CardList chosen = cardsSelectedForMangoMode;
    cardGameManager->PerformMango(chosen, true);
}

void CardGameUiManager::CancelMangoMode() {
    const CardList chosen = cardsSelectedForMangoMode;
    // Each chosen card left the hand when it was selected, so cancelling hands them all back to
    // the match.
    for (const auto& card : chosen) cardGameManager->AddCardToHand(true, card);
    cardsSelectedForMangoMode.clear();
    // Toggling without this check would open Mango mode when it was not active.
    if (inMangoMode) ToggleMangoMode();
}

// Closes the mode without returning the chosen cards, unlike CancelMangoMode. Calling it outside
// Mango mode has no effect.
void CardGameUiManager::LeaveMangoMode() {
    if (inMangoMode) ToggleMangoMode();
}

bool CardGameUiManager::LegendaryButtonShown() const { return Shown(legendaryButtonParent); }

}  // namespace CardGameIsland
