/*
 * Drives one card spot on the battle table: the lying card, its shadow, markers, power sticker and
 * effects. ToggleCardInSpot fills or empties the spot and resets its state, on which the
 * selection, reveal and focus methods then build. Focus shows an enlarged clone of the card and
 * swaps the selection markers, while a press is passed to the table's CardGameUiManager. Most
 * scene references are checked before use, so a spot without some of its parts still works.
 */
#include "island/PlayingCardHandler.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerUtility.h"
#include "game/room/WorldCardHandler.h"
#include "game/room/WorldObjectAnimate.h"
#include "game/room/CardHoverCloneHandler.h"
#include "game/ui/CursorManager.h"
#include "island/CardGameManager.h"
#include "island/CardGameSounds.h"
#include "island/CardGameTimers.h"
#include "island/CardGameUiManager.h"
#include "island/CardTableParts.h"

namespace CardGameIsland {

using namespace TableParts;

namespace {

void Replay(const engine::Ref<engine::GameObject>& object) {
    if (engine::GameObject* o = object.Get())
        if (auto* animation = o->GetComponent<WorldObjectAnimate>()) {
            animation->ResetAnimation();
            animation->StartForwardAnimation();
        }
}

}  // namespace

void PlayingCardHandler::HandleAwake() {
    camera = engine::Camera::main();
    cardGameManager = ManagerUtility::FindManager<CardGameManager>();
    if (const CursorManager* cursor = cursorManager.Get()) hoverCloneHandler = cursor->cardHoverClone;
    if (!uiManager) uiManager = ManagerUtility::FindManager<CardGameUiManager>();
    Show(cardOnTable, false);
    Show(shadow, false);
}

// Returns the kNoPowerOverride marker unless the game manager reports this card's power as
// modified. The sticker and the hover clone both use this result, so they agree.
std::int32_t PlayingCardHandler::ArenaPowerOverride() const {
    if (!card || !card->card || !cardGameManager || !cardGameManager->CardPowerModified(*card->card))
        return CardHoverCloneHandler::kNoPowerOverride;
    return cardGameManager->GetCardPower(*card->card);
}

void PlayingCardHandler::SetFaceDown(bool faceDown) {
    engine::GameObject* lying = cardOnTable.Get();
    if (!lying) return;
    engine::Vector3 angles = lying->transform()->localEulerAngles();
    // Only the y angle changes; the card's other angles stay as the scene set them.
    angles.y = faceDown ? 180.0f : 0.0f;
    lying->transform()->SetLocalEulerAngles(angles);
}

void PlayingCardHandler::ToggleCardInSpot(bool toggle, const CardRef& cardToSet) {
    Show(shadow, toggle);
    Show(cardOnTable, toggle);
    // Cleared before ShowPowerSticker runs, or a new support card would inherit the last one's
    // revealed state and show its power while face down.
    revealed = false;
    Show(sword, false);
    if (support) SetFaceDown(!CardGameManager::debugCardGame);
    if (toggle) {
        card = cardToSet;
        if (engine::GameObject* lying = cardOnTable.Get())
            if (auto* view = lying->GetComponentInChildren<WorldCardHandler>(true)) view->SetCard(cardToSet);
        ShowPowerSticker();
        Replay(cardOnTable);
        Replay(shadow);
        CardGameSounds::Play("CardPlace");
    } else {
        // The focus ends while card is still set, because HandleFocusEnd skips the hover clone
        // once card is null.
        if (worldFocussed) EndFocus();
        card = nullptr;
        Show(friendlyAttackingIndicator, false);
        Show(enemyAttackingIndicator, false);
        Show(hoverIndicatorWithoutSelection, false);
        Show(hoverIndicatorWithSelection, false);
        if (engine::Text* sticker = powerStickerText.Get())
            if (engine::Transform* parent = sticker->transform()->parent()) parent->gameObject()->SetActive(false);
    }
    ToggleCardExhausted(false);
    cardInSpot = toggle;
}

void PlayingCardHandler::ToggleCardExhausted(bool toggle) {
    Show(exhaustedIndicator, toggle);
    exhausted = toggle;
    Show(friendlyAttackingIndicator, false);
    Show(enemyAttackingIndicator, false);
    // Lifting exhaustion also clears the selection flag, so a caller that wants the card
    // selectable must call ToggleCardSelectable afterwards.
    if (!toggle) worldColliderSelection = false;
}

void PlayingCardHandler::ToggleCardSelectable(bool toggle) {
    worldColliderSelection = toggle;
    Show(canBeSelectedIndicator, toggle);
    // A card already under the pointer gets no new focus event, so the focus is started again to
    // match the changed selection state.
    if (worldFocussed) HandleFocusStart();
}

void PlayingCardHandler::RevealSupportCard() {
    SetFaceDown(false);
    worldColliderSelection = false;
    Show(canBeSelectedIndicator, false);
    // Must be set before ShowPowerSticker, which keeps the sticker of an unrevealed support
    // hidden.
    revealed = true;
    ShowPowerSticker();
}

// The sticker lies on the card's face: a support face down hides it with its face.
void PlayingCardHandler::ShowPowerSticker() {
    engine::Text* sticker = powerStickerText.Get();
    if (!sticker) return;
    const std::int32_t power = ArenaPowerOverride();
    const bool modified = power != CardHoverCloneHandler::kNoPowerOverride;
    const bool faceUp = !support || revealed || CardGameManager::debugCardGame;
    if (modified) sticker->SetText(std::to_string(power));
    // The sticker's parent is what gets switched, so its backing goes with the text. A modified
    // power on a face-down support stays hidden until the reveal.
    if (engine::Transform* parent = sticker->transform()->parent())
        parent->gameObject()->SetActive(card && modified && faceUp);
}

void PlayingCardHandler::ToggleHoverCard(bool toggle, const CardRef& cardToShow) {
    Show(hoverCard, toggle);
    if (!toggle) return;
    if (engine::GameObject* hover = hoverCard.Get())
        if (auto* view = hover->GetComponentInChildren<WorldCardHandler>(true)) view->SetCard(cardToShow);
}

void PlayingCardHandler::HandleFocusStart() {
    // An opponent's support stays secret until revealed, while the player may inspect their own
    // face-down one. An empty spot shows nothing.
    if (!cardInSpot || (!playerCard && support && !revealed)) return;
    const CardGameUiManager* table = uiManager.Get();
    // No focus during a drag or in mango mode, when the table uses the pointer for something else.
    if (table && (table->IsCurrentlyDraggingCard() || table->InMangoMode())) return;
    if (CardHoverCloneHandler* clone = hoverCloneHandler.Get()) {
        engine::Vector2 at;
        if (const engine::RectTransform* point = canvasPoint.Get()) {
            const engine::Vector3 p = point->transform()->position();
            at = {p.x, p.y};
        }
        clone->StartFocusForCardGameIsland(card, at, ArenaPowerOverride());
    }
    if (worldColliderSelection) {
        AfterSeconds(this, 0.01f, [this] {
            // The focus may have ended during the short delay; without this check the selection
            // marker would appear on a card no longer hovered.
            if (!worldFocussed) return;
            Show(canBeSelectedIndicator, false);
            Show(hoverIndicatorWithSelection, true);
            if (engine::GameObject* marker = hoverIndicatorWithSelection.Get()) RestartAnimation(marker);
        });
    } else {
        Show(hoverIndicatorWithoutSelection, true);
    }
}

void PlayingCardHandler::HandleFocusEnd() {
    Show(hoverIndicatorWithoutSelection, false);
    Show(hoverIndicatorWithSelection, false);
    if (card)
        if (CardHoverCloneHandler* clone = hoverCloneHandler.Get()) clone->EndFocus(card);
    // Focus had hidden the can-be-selected marker, so it is put back while the card can still be
    // chosen.
    if (worldColliderSelection) ToggleCardSelectable(true);
}

void PlayingCardHandler::HandleSelection() {
    // The table handles the press first and the markers are hidden after it, so one switched on
    // during that call does not stay lit.
    if (CardGameUiManager* table = uiManager.Get()) table->CardSelected(*this);
    Show(hoverIndicatorWithoutSelection, false);
    Show(hoverIndicatorWithSelection, false);
    Show(canBeSelectedIndicator, false);
}

void PlayingCardHandler::StartDeathParticles() {
    CardGameSounds::Play("BattleCardDeath");
    if (engine::ParticleSystem* particles = deathParticles.Get()) particles->Play();
}

void PlayingCardHandler::StartUpgradeParticles() {
    CardGameSounds::Play("UpgradeCard");
    if (engine::ParticleSystem* particles = upgradeParticles.Get()) particles->Play();
}

void PlayingCardHandler::PlaySwordAnimation() {
    // The sword must be active before its animation is replayed. The death particles follow 0.2
    // seconds later, so the strike is seen first.
    Show(sword, true);
    Replay(sword);
    AfterSeconds(this, 0.2f, [this] { StartDeathParticles(); });
}

}  // namespace CardGameIsland
