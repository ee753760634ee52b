#pragma once
#include <cstdint>
#include <memory>

#include "island/CardBattleManager.h"
#include "island/CardGameManager.h"

class CustomerDialogue;

namespace CardGameIsland {

// What the island card game's rules show on the card table, and the little they ask of it. The
// card-table screen implements it; a headless match implements it without a screen. The rules
// find it through the scene's registry (`ManagerUtility::FindImplementation`). Every call comes
// after the rules changed their own state, so the table only presents what it is told.
class CardGameTable {
public:
    using CardGameState = CardGameManager::CardGameState;
    using CardBattleUiState = CardBattleManager::CardBattleUiState;
    using CardBattleResult = CardBattleManager::CardBattleResult;
    using CardBattleSupport = CardBattleManager::CardBattleSupport;
    using BattleEndStep = CardBattleManager::BattleEndStep;
    using AbilityRef = std::shared_ptr<Types::CardAbility>;
    using NpcRef = CardGameManager::NpcRef;

    virtual ~CardGameTable() = default;

    // The match.
    virtual void StartNewCardGame() = 0;
    virtual void SetOpponent(const NpcRef& opponent) = 0;
    // The game group and the result group together.
    virtual void ToggleGameUi(bool toggle) = 0;
    virtual void ResetTrophyUi() = 0;
    virtual void DisableDropAreas() = 0;
    virtual void GameFinished(bool playerWon) = 0;
    // The opponent's figure's conversations (its pre-battle and victory talks), or none.
    virtual CustomerDialogue* OpponentDialogue() = 0;

    // Phase and turn.
    virtual void SwitchCardGameState(CardGameState state) = 0;
    virtual void SwitchPlayer(bool playersTurn) = 0;

    // Piles, hands and areas.
    virtual void CreateDeck(bool player, const CardList& deck) = 0;
    virtual void DrawCards(bool player, const CardList& drawn) = 0;
    virtual void AddCardToHand(bool player, const CardRef& card) = 0;
    virtual void RemoveCardFromHand(bool player, const CardRef& card) = 0;
    virtual void PlayCardToCreatures(bool player, const CardRef& card) = 0;
    virtual void PlayCardToSupports(bool player, const CardRef& card) = 0;
    virtual void DiscardCardFromBoard(const CardRef& card, bool player) = 0;
    virtual void AnimateCardFromHandToDiscard(const CardRef& card, bool player) = 0;
    virtual void AnimateCardsToTrophy(bool playerTrophies, const CardList& cards) = 0;
    virtual void ClearDiscard(bool player) = 0;
    virtual void ClearTrophies(bool player) = 0;
    virtual void ShowReshuffleIndicator() = 0;
    // A card in play was replaced by another (the legendary upgrade), at the same place.
    virtual void ReplaceCardInPlay(bool player, const CardRef& oldCard, const CardRef& newCard) = 0;
    virtual void PlaySwordAnimation(const CardRef& card) = 0;

    // The player's hand and the controller.
    virtual void StopDraggingCard() = 0;
    virtual void LeaveMangoMode() = 0;
    virtual void UpdateMangoButtonVisibility() = 0;
    virtual void ControllerFocusDefaultCard(float delay, bool fallbackToBoard) = 0;
    virtual void CheckForTriggerFocusIcon() = 0;
    // The legendary button group is shown now (the legendary ability may be offered).
    virtual bool LegendaryButtonShown() const = 0;

    // The player's end-of-turn draw: the count rises to `count`, lighting one creature of each
    // further colour (none for the first step); then the count is put away.
    virtual void ShowEndPhaseDrawCount(std::int32_t count, const CardRef& highlightedCreature) = 0;
    virtual void HideEndPhaseDrawCount() = 0;

    // The arena modifier.
    virtual void HideBattleModifier() = 0;
    virtual void SetBattleModifier(const AbilityRef& ability, std::int32_t amount) = 0;
    virtual void AnimateBattleModifierSign() = 0;

    // Battles.
    virtual void BattleStateChanged(CardBattleUiState state) = 0;
    virtual void BattleStarted() = 0;
    // The creature named by `player`'s side as attacker or target.
    virtual void ShowAttackMarker(const CardRef& creature, bool player) = 0;
    virtual void HideAttackMarkers() = 0;
    // After every change of a battle: the banner shows the two sides anew.
    virtual void BattleChanged(bool newBattleStarted) = 0;
    virtual void ShowBattlePromptMessage(CardBattleResult currentResult) = 0;
    virtual void SupportTypeChoiceOpened(const CardRef& support) = 0;
    virtual void SupportTypeChoiceClosed() = 0;
    // The support was turned face up and joined `player`'s side of the battle.
    virtual void SupportAddedToBattle(const CardBattleSupport& support, bool player) = 0;
    virtual void ToggleCardExhausted(const CardRef& creature, bool exhausted) = 0;
    // `matchEnded` is meaningful for the Applied step only.
    virtual void ShowBattleEndStep(BattleEndStep step, CardBattleResult result, bool matchEnded) = 0;
};

}  // namespace CardGameIsland
