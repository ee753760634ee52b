// The card table's slots and its three piles a side: deck, discard and trophies.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/RandomUtility.h"
#include "game/room/WorldCardHandler.h"
#include "game/room/WorldObjectAnimate.h"
#include "island/CardBattleManager.h"
#include "island/CardGameDropArea.h"
#include "island/CardGameManager.h"
#include "island/CardGameSounds.h"
#include "island/CardGameTimers.h"
#include "island/CardGameUiManager.h"
#include "island/CardTableParts.h"
#include "island/PlayingCardHandler.h"

namespace CardGameIsland {

using namespace TableParts;

namespace {

// A card object that has left the deck pile: it flies on to the hand and is then gone.
constexpr const char* kDrawnCard = "DrawnCard";

// The first child of a pile is its model, not a card. PileCards starts at index 1 for the same
// reason, so the model must stay first among the children.
engine::GameObject* PileTemplate(const engine::GameObject& pile) {
    return pile.childCount() > 0 ? pile.GetChild(0) : nullptr;
}

// The live children of a pile after its template.
std::vector<engine::GameObject*> PileCards(const engine::GameObject& pile) {
    std::vector<engine::GameObject*> cards;
    // The IsAlive test leaves out cards that are destroyed but still listed under the pile. The
    // result is a separate list, so a caller can destroy cards while walking it.
    for (std::size_t i = 1; i < pile.childCount(); ++i)
        if (engine::GameObject* child = pile.GetChild(i); child->IsAlive()) cards.push_back(child);
    return cards;
}

void DestroyPileCards(const engine::Ref<engine::GameObject>& pileRef) {
    if (const engine::GameObject* pile = pileRef.Get())
        for (engine::GameObject* card : PileCards(*pile)) engine::Destroy(card);
}

bool ShowsCard(const engine::GameObject& object, const CardRef& card) {
    const auto* view = object.GetComponentInChildren<WorldCardHandler>(true);
    return view && CardPileUtility::SameCard(view->GetPhysicalCard(), card);
}

}  // namespace

// ---- Slots ----

std::vector<PlayingCardHandler*> CardGameUiManager::Row(bool player, bool supports) const {
    // References that no longer resolve are left out, so a position in the row is not a fixed slot
    // number. The order is that of the side's own list and decides which slot is filled first.
    std::vector<PlayingCardHandler*> row;
    const auto& side = Side(player);
    for (const auto& ref : supports ? side.supportCards : side.creatureCards)
        if (PlayingCardHandler* slot = ref.Get()) row.push_back(slot);
    return row;
}

std::vector<PlayingCardHandler*> CardGameUiManager::GetAllPlayedCards() const {
    std::vector<PlayingCardHandler*> inPlay;
    for (bool player : {true, false})
        for (bool supports : {false, true})
            for (PlayingCardHandler* slot : Row(player, supports))
                if (slot->cardInSpot) inPlay.push_back(slot);
    return inPlay;
}

// Searches both sides, and only slots with cardInSpot set, so a card reference left in an emptied
// slot cannot match. Callers must expect null, as the card may have left the table.
PlayingCardHandler* CardGameUiManager::SlotHolding(const CardRef& card) const {
    if (!card) return nullptr;
    for (PlayingCardHandler* slot : GetAllPlayedCards())
        if (CardPileUtility::SameCard(slot->card, card)) return slot;
    return nullptr;
}

// Row asks for supports where this method is told creatures, hence the negation. Null means that
// the row is full, and the two play methods then do nothing.
PlayingCardHandler* CardGameUiManager::GetNextCardObjectToPlayInArea(bool player, bool creatures) const {
    for (PlayingCardHandler* slot : Row(player, !creatures))
        if (!slot->cardInSpot) return slot;
    return nullptr;
}

void CardGameUiManager::PlayCardToCreatures(bool player, const CardRef& card) {
    PlayingCardHandler* slot = GetNextCardObjectToPlayInArea(player, true);
    if (!slot) return;
    slot->ToggleHoverCard(false, nullptr);
    slot->ToggleCardInSpot(true, card);
    // Asked once the card lies in its slot. It can only switch the button on: a false answer
    // leaves the button as it is.
    if (CanProgressToNextPhase()) Show(nextPhaseButton, true);
    UpdateDirectionalButtonReferences();
    if (CardGameDropArea* area = CreatureDropArea()) Show(area->areaHoverIndicator, false);
}

void CardGameUiManager::PlayCardToSupports(bool player, const CardRef& card) {
    PlayingCardHandler* slot = GetNextCardObjectToPlayInArea(player, false);
    if (!slot) return;
    slot->ToggleHoverCard(false, nullptr);
    slot->ToggleCardInSpot(true, card);
    // On the first island battle's first turn a support is what lets the player move on: the
    // pointer's drop lands after the drag's own check of the button.
    if (CanProgressToNextPhase()) Show(nextPhaseButton, true);
    UpdateDirectionalButtonReferences();
    if (CardGameDropArea* area = SupportDropArea()) Show(area->areaHoverIndicator, false);
}

// The player flag picks the discard pile that receives the card, not the side that is searched.
// The flight's start is read before the slot is emptied, from the card on the table or, without
// one, from the slot itself.
void CardGameUiManager::DiscardCardFromBoard(const CardRef& card, bool player) {
    PlayingCardHandler* slot = SlotHolding(card);
    if (!slot) return;
    const engine::GameObject* lying = slot->cardOnTable.Get();
    AnimateDiscardedCard(card, Side(player), (lying ? lying : slot->gameObject())->transform()->position());
    slot->ToggleCardInSpot(false, nullptr);
    slot->ToggleHoverCard(false, nullptr);
}

void CardGameUiManager::AnimateCardsToTrophy(bool playerTrophies, const CardList& cards) {
    for (std::size_t k = 0; k < cards.size(); ++k) {
        const CardRef card = cards[k];
        // Cards leave one after another, each with particles first and the flight half a second
        // later. The third card (k = 2) bursts at 1.6 s and flies at 2.1 s.
        AfterSeconds(this, 1.0f + 0.3f * static_cast<float>(k), [this, playerTrophies, card] {
            // The card may have left the table in the meantime (a board wipe, a legendary effect).
            PlayingCardHandler* slot = SlotHolding(card);
            if (!slot) return;
            slot->StartDeathParticles();
            AfterSeconds(this, 0.5f, [this, playerTrophies, card] {
                // The slot is looked up again by its card and not kept from the outer step, since
                // half a second is enough for the card to leave or move.
                PlayingCardHandler* still = SlotHolding(card);
                if (!still) return;
                const engine::GameObject* lying = still->cardOnTable.Get();
                AnimateTrophyCard(card, Side(playerTrophies), (lying ? lying : still->gameObject())->transform()->position());
                still->ToggleCardInSpot(false, nullptr);
            });
        });
    }
}

// The side is not needed, because SlotHolding finds the old card on either one. The battle state
// must already belong to newCard, as the two questions below are asked about it.
void CardGameUiManager::ReplaceCardInPlay(bool, const CardRef& oldCard, const CardRef& newCard) {
    PlayingCardHandler* slot = SlotHolding(oldCard);
    if (!slot) return;
    slot->ToggleCardInSpot(true, newCard);
    // Laying a card readies it; the replacement keeps the battle state the rules moved to it.
    if (cardBattleManager->IsExhausted(newCard)) slot->ToggleCardExhausted(true);
    if (slot->support && cardBattleManager->IsRevealed(newCard)) slot->RevealSupportCard();
    slot->StartUpgradeParticles();
}

void CardGameUiManager::PlaySwordAnimation(const CardRef& card) {
    if (PlayingCardHandler* slot = SlotHolding(card)) slot->PlaySwordAnimation();
}

// ---- The deck pile ----

void CardGameUiManager::CreateDeck(bool player, const CardList& deck) {
    auto& side = Side(player);
    engine::GameObject* pile = side.deckParent.Get();
    if (!pile) return;
    engine::GameObject* model = PileTemplate(*pile);
    if (model) model->SetActive(false);
    // Clears the cards of the earlier deck but keeps the model, whose place, scale and rotation
    // the new copies take over.
    DestroyPileCards(side.deckParent);
    if (model && side.pileCardTemplate) {
        std::size_t placed = 0;
        // Built from the back of the list upwards, so the first card of the deck ends on top. Of
        // three cards, deck[2] lies at the model's height, deck[1] 0.012 higher and deck[0] 0.024
        // higher.
        for (auto it = deck.rbegin(); it != deck.rend(); ++it, ++placed) {
            engine::GameObject* copy = side.pileCardTemplate(pile);
            if (!copy) continue;
            copy->SetActive(true);
            if (auto* view = copy->GetComponentInChildren<WorldCardHandler>(true)) view->SetCard(*it);
            copy->transform()->SetLocalPosition(model->transform()->localPosition() +
                                                engine::Vector3(0, 0.012f * static_cast<float>(placed), 0));
            copy->transform()->SetLocalScale(model->transform()->localScale());
            copy->transform()->SetLocalRotation(model->transform()->localRotation());
            if (auto* animation = copy->GetComponent<WorldObjectAnimate>()) animation->Initialize(true);
        }
    }
    Show(side.deckShadow, !deck.empty());
    // The label is taken from the manager's state, not from the list passed in, so that state
    // should hold the new deck by now.
    UpdateDeckCounts();
}

void CardGameUiManager::DrawCards(bool player, const CardList& drawn) {
    const float pitch = player ? 1.0f : 0.8f;
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        const CardRef card = drawn[k];
        // Draws are 0.2 s apart and each card reaches the hand 0.5 s after it leaves the pile: the
        // third leaves at 0.4 s and arrives at 0.9 s.
        const float at = 0.2f * static_cast<float>(k);
        AfterSeconds(this, at, [this, player, card, pitch] {
            auto& side = Side(player);
            engine::GameObject* pile = side.deckParent.Get();
            if (!pile) return;
            for (engine::GameObject* object : PileCards(*pile)) {
                // A flying card is still a child of the pile until its flight ends. The name test
                // keeps a later draw of the same card from picking that object again.
                if (object->name() == kDrawnCard || !ShowsCard(*object, card)) continue;
                object->SetName(kDrawnCard);
                if (auto* flight = object->GetComponent<WorldObjectAnimate>()) {
                    // The listener holds a reference that is resolved when the flight ends, so an
                    // object destroyed in the meantime is not destroyed twice.
                    const engine::Ref<engine::GameObject> flying(object);
                    flight->onEnd.AddListener([flying] {
                        if (engine::GameObject* done = flying.Get()) engine::Destroy(done);
                    });
                    flight->StartForwardAnimation();
                } else {
                    engine::Destroy(object);
                }
                break;
            }
            CardGameSounds::Play("CardAppear2", pitch);
            // The pile is empty once every card object left in it has been drawn.
            bool cardsLeft = false;
            // Cards in flight are told apart by name. One destroyed above for want of an animation
            // already bears that name too, so it does not keep the shadow visible.
            for (engine::GameObject* object : PileCards(*pile))
                if (object->name() != kDrawnCard) cardsLeft = true;
            if (!cardsLeft) Show(side.deckShadow, false);
            UpdateDeckCounts();
        });
        // A timer of its own, apart from the pile's: the card still joins the hand when the pile
        // is gone or holds no object for it.
        AfterSeconds(this, at + 0.5f, [this, player, card] { AddCardToHand(player, card); });
    }
}

void CardGameUiManager::UpdateDeckCounts() {
    // Counts the decks in the state, not the objects on the table, so the number can differ from
    // the pile while cards are still in flight.
    for (bool player : {true, false})
        SetText(Side(player).deckCount,
                Filled("x{0}", "0", std::to_string(cardGameManager->GetState(player).deck.size())));
}

// ---- Cards flying to the discard and trophy piles ----

engine::GameObject* CardGameUiManager::MakePileCard(const CardRef& card, CardGamePlayerUiElements& side,
                                                    engine::GameObject& pile, const engine::Vector3& startPosition) {
    engine::GameObject* model = PileTemplate(pile);
    if (!model || !side.pileCardTemplate) return nullptr;
    // Counted before the copy is made, so n is the new card's place from 1 upwards. The first card
    // aims 0.03 above the pile's position, the third 0.09.
    const std::size_t n = 1 + PileCards(pile).size();
    engine::GameObject* copy = side.pileCardTemplate(&pile);
    if (!copy) return nullptr;
    copy->SetActive(true);
    if (auto* view = copy->GetComponentInChildren<WorldCardHandler>(true)) view->SetCard(card);
    copy->transform()->SetLocalPosition(model->transform()->localPosition());
    copy->transform()->SetLocalScale(model->transform()->localScale());
    copy->transform()->SetLocalRotation(model->transform()->localRotation());
    auto* flight = copy->GetComponent<WorldObjectAnimate>();
    const float turn = RandomUtility::Range(-5.0f, 5.0f);
    if (flight) {
        flight->worldPosition = true;
        flight->animatePosition = true;
        // The way from the start to the card's place in the pile, in world space like both
        // positions. From x = 1 to a pile at x = 4 the x part is 3.
        flight->positionDelta =
            pile.transform()->position() - startPosition + engine::Vector3(0, 0.03f * static_cast<float>(n), 0);
        flight->animateRotation = true;
        flight->rotationDelta = {0, 0, turn};
    }
    // Replaces the place copied from the model, while scale and rotation stay. It comes before
    // Initialize and the start of the flight, as positionDelta is reckoned from this point.
    copy->transform()->SetPosition(startPosition);
    if (flight) {
        flight->Initialize(true);
        flight->StartForwardAnimation();
    }
    return copy;
}

void CardGameUiManager::AnimateDiscardedCard(const CardRef& card, CardGamePlayerUiElements& side,
                                             const engine::Vector3& startPosition) {
    if (engine::GameObject* pile = side.discardParent.Get()) MakePileCard(card, side, *pile, startPosition);
}

void CardGameUiManager::AnimateTrophyCard(const CardRef& card, CardGamePlayerUiElements& side,
                                          const engine::Vector3& startPosition) {
    if (engine::GameObject* pile = side.trophyParent.Get()) MakePileCard(card, side, *pile, startPosition);
}

void CardGameUiManager::AnimateCardFromHandToDiscard(const CardRef& card, bool player) {
    auto& side = Side(player);
    const engine::GameObject* from = side.offscreenHandPosition.Get();
    // The card sets out from the side's offscreen hand position, or from the world's origin if
    // there is none.
    AnimateDiscardedCard(card, side, from ? from->transform()->position() : engine::Vector3::zero());
}

void CardGameUiManager::DiscardCardFromHand(const CardRef& card, bool player) {
    // What flies is a new copy made by MakePileCard, so the card can be taken out of the hand
    // straight away.
    AnimateCardFromHandToDiscard(card, player);
    RemoveCardFromHand(player, card);
}

// The pile's model survives the clearing; without it MakePileCard would return null for every
// later discard.
void CardGameUiManager::ClearDiscard(bool player) { DestroyPileCards(Side(player).discardParent); }

void CardGameUiManager::ClearTrophies(bool player) { DestroyPileCards(Side(player).trophyParent); }

void CardGameUiManager::ShowReshuffleIndicator() {
    const auto setText = [this](const std::string& text) { SetTextUnder(reshuffleUiIndicator, text); };
    Show(reshuffleUiIndicator, true);
    RestartAnimation(reshuffleUiIndicator.Get());
    setText(LocalisationUtility::GetLocalisation("OUT OF CARDS!"));
    CardGameSounds::Play("Whoosh");
    // Both timers run from the call itself: the first message stands for 0.5 s and the second for
    // the 0.7 s until the indicator is hidden at 1.2 s. setText is copied into the timer because
    // the local is gone by then.
    AfterSeconds(this, 0.5f, [this, setText] {
        CardGameSounds::Play("Whoosh");
        Show(reshuffleUiIndicator, false);
        Show(reshuffleUiIndicator, true);
        RestartAnimation(reshuffleUiIndicator.Get());
        setText(LocalisationUtility::GetLocalisation("OUT OF CARDS!<br>Reshuffling Board!"));
    });
    AfterSeconds(this, 1.2f, [this] { Show(reshuffleUiIndicator, false); });
}

}  // namespace CardGameIsland
