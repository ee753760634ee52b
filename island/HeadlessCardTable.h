#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "island/CardGameTable.h"

namespace CardGameIsland {

class CardGameAiManager;

// The card table of a match played with no screen: it shows nothing and writes the match's log
// (turns, plays, draws, battles, wipes, trophies), the same line for line under the same seed.
// When the player's side has a decision procedure of its own, the table hands it the player's
// phases and battle answers, as the player's clicks would come through the screen.
class HeadlessCardTable : public engine::Component, public CardGameTable {
public:
    CardGameManager* game = nullptr;
    CardGameAiManager* playerAi = nullptr;
    std::vector<std::string> log;
    // The match's clock for the log's stamps (seconds since the match's scene began).
    std::function<double()> clock;
    // The cards each side won, in the order they left the board.
    CardList playerTrophyCards;
    CardList opponentTrophyCards;

    void Start() override;

    static std::string Describe(const CardRef& card);

    void StartNewCardGame() override;
    void SetOpponent(const NpcRef& opponent) override;
    void ToggleGameUi(bool) override {}
    void ResetTrophyUi() override {}
    void DisableDropAreas() override {}
    void GameFinished(bool playerWon) override;
    CustomerDialogue* OpponentDialogue() override { return nullptr; }

    void SwitchCardGameState(CardGameState state) override;
    void SwitchPlayer(bool playersTurn) override;

    void CreateDeck(bool, const CardList&) override {}
    void DrawCards(bool player, const CardList& drawn) override;
    void AddCardToHand(bool player, const CardRef& card) override;
    void RemoveCardFromHand(bool, const CardRef&) override {}
    void PlayCardToCreatures(bool player, const CardRef& card) override;
    void PlayCardToSupports(bool player, const CardRef& card) override;
    void DiscardCardFromBoard(const CardRef&, bool) override {}
    void AnimateCardFromHandToDiscard(const CardRef& card, bool player) override;
    void AnimateCardsToTrophy(bool playerTrophies, const CardList& cards) override;
    void ClearDiscard(bool) override {}
    void ClearTrophies(bool player) override;
    void ShowReshuffleIndicator() override;
    void ReplaceCardInPlay(bool player, const CardRef& oldCard, const CardRef& newCard) override;
    void PlaySwordAnimation(const CardRef&) override {}

    void StopDraggingCard() override {}
    void LeaveMangoMode() override {}
    void UpdateMangoButtonVisibility() override {}
    void ControllerFocusDefaultCard(float, bool) override {}
    void CheckForTriggerFocusIcon() override {}
    bool LegendaryButtonShown() const override;

    void ShowEndPhaseDrawCount(std::int32_t, const CardRef&) override {}
    void HideEndPhaseDrawCount() override {}

    void HideBattleModifier() override {}
    void SetBattleModifier(const AbilityRef& ability, std::int32_t amount) override;
    void AnimateBattleModifierSign() override {}

    void BattleStateChanged(CardBattleUiState state) override;
    void BattleStarted() override {}
    void ShowAttackMarker(const CardRef& creature, bool player) override;
    void HideAttackMarkers() override {}
    void BattleChanged(bool) override {}
    void ShowBattlePromptMessage(CardBattleResult) override {}
    void SupportTypeChoiceOpened(const CardRef&) override {}
    void SupportTypeChoiceClosed() override {}
    void SupportAddedToBattle(const CardBattleSupport& support, bool player) override;
    void ToggleCardExhausted(const CardRef&, bool) override {}
    void ShowBattleEndStep(BattleEndStep step, CardBattleResult result, bool matchEnded) override;

private:
    void Write(const std::string& line);
    std::string Side(bool player) const { return player ? "player" : "opponent"; }
    bool resumeAttacking = false;
};

}  // namespace CardGameIsland
