#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/types/CardTypes.h"
#include "island/CardPileUtility.h"

namespace CardGameIsland {

class CardGameAiManager;
class CardGameManager;
class CardGameTable;

// One battle of the island card game and the exchange that decides it. The side whose turn it is
// names one of its ready creatures and one of the other side's; the two sides then add supports of
// their creature's colour in turn until one gives up or both have passed, and the winner scores the
// loser's final power and takes the loser's creature and supports as trophies. The card table
// shows every step and turns the player's clicks into the operations below; the opponent's picks
// come from `CardGameAiManager`. All pacing is on the global timer list.
class CardBattleManager : public engine::Component {
public:
    enum class CardBattleResult : std::int32_t { PlayerWin = 0, OpponentWin = 1, Draw = 2 };
    enum class CardBattleSupportType : std::int32_t { AddPower = 0, TakeAbility = 1 };
    // Who acts now; meaningful only in the Battle phase.
    enum class CardBattleUiState : std::int32_t {
        WaitingForPlayerToPickAttackingCreature = 0,
        WaitingForPlayerToPickOpponentCreature = 1,
        WaitingForPlayerToPickSupport = 2,
        WaitingForOpponentToPickSupport = 3,
        WaitingForOpponentToPickAttackingCreature = 4,
        WaitingForOpponentToPickPlayerCreature = 5,
    };
    // The steps of the end of a battle, for the table to present.
    enum class BattleEndStep : std::int32_t { FinalValues = 0, Clash = 1, Outcome = 2, Applied = 3 };

    struct CardBattleSupport {
        CardRef cardToUse;
        CardBattleSupportType supportType = CardBattleSupportType::AddPower;
    };
    using SupportList = std::vector<CardBattleSupport>;

    // One side of one battle.
    class CardBattleState {
    public:
        CardBattleState() : supports(std::make_shared<SupportList>()) {}
        // The list is shared, not copied.
        CardBattleState(CardRef creature_, std::shared_ptr<SupportList> supports_)
            : creature(std::move(creature_)), supports(std::move(supports_)) {}

        CardRef creature;
        std::shared_ptr<SupportList> supports;

        // The creature's ability, replaced by every TakeAbility support in order (the last wins).
        std::shared_ptr<Types::CardAbility> GetCurrentAbility() const;
        std::int32_t GetCurrentPower(const CardGameManager& game) const;
        // 0, 1 or 2: a point for more power, a point for an ability that beats the other's.
        std::int32_t GetCurrentAdvantage(const CardBattleState& toCompareAgainst, const CardGameManager& game) const;
        bool UsesSupport(const CardRef& card) const;
    };

    CardBattleState playerBattleState;
    CardBattleState opponentBattleState;

    // The exchange.
    CardBattleUiState currentBattleState = CardBattleUiState::WaitingForPlayerToPickAttackingCreature;
    bool playerPassed = false;
    bool opponentPassed = false;
    // The player's support whose use (power or ability) is being chosen.
    CardRef lastSelectedSupportCard;
    // Creatures that attacked since the last End Phase, by serial number.
    CardList exhaustedCreatures;
    // From the start of a battle's end until its outcome is applied: a second end cannot start.
    bool battleEnding = false;

    CardGameManager* cardGameManager = nullptr;

    void Start() override;

    const CardBattleState& PlayerBattleState() const { return playerBattleState; }
    const CardBattleState& OpponentBattleState() const { return opponentBattleState; }
    CardBattleState& GetBattleState(bool player) { return player ? playerBattleState : opponentBattleState; }
    const CardBattleState& GetBattleState(bool player) const {
        return player ? playerBattleState : opponentBattleState;
    }

    void SelectCreatureForCardBattle(const CardRef& creature, bool player);
    void AddSupportToBattle(const CardRef& support, CardBattleSupportType type, bool player);
    CardBattleResult GetCurrentBattleResult() const;

    // The exchange, driven by the table (the player) and by the opponent's decisions.
    CardBattleUiState CurrentBattleState() const { return currentBattleState; }
    void SetCurrentBattleState(CardBattleUiState state);
    // The Battle phase begins: the side whose turn it is may name an attacker.
    void BeginBattlePhase(bool playersTurn);
    // A card on the table was chosen; what it means depends on the stage.
    void CardSelected(const CardRef& card);
    void StartNewBattle();
    void CardAddedToBattle(bool newBattleStarted);
    void PassTurnToOpponent(float delay);
    void PlayerPassBattleTurn();
    void OpponentSupportSelected(const std::optional<CardBattleSupport>& support);
    void SelectSupportAsPower();
    void SelectSupportAsAbility();
    // Withdraws a support being chosen (stage 2) or an attacker named without a target (stage 1).
    void CancelCurrentAction();
    // The side whose turn it is takes back an attacker named without a target.
    void WithdrawNamedAttacker();
    void EndBattle();
    // A battle is under way: from the naming of the attacker to the outcome applied.
    bool BattleUnderWay() const;

    bool IsExhausted(const CardRef& creature) const { return CardPileUtility::Contains(exhaustedCreatures, creature); }
    void ToggleCardExhausted(const CardRef& creature, bool exhausted);
    // Every creature of both sides is ready again (each End Phase).
    void ReadyAllCreatures();
    // A support already used in the battle in progress.
    bool IsRevealed(const CardRef& support) const;
    // A card leaves the board: it is no longer part of the battle record's marks.
    void ForgetCard(const CardRef& card);
    // A card in play was replaced by another (a legendary upgrade): the battle and the marks follow.
    void ReplaceCard(const CardRef& oldCard, const CardRef& newCard);

private:
    CardGameTable& Table() const;
    CardGameAiManager& OpponentAi() const;
    void ApplyBattleEnd(CardBattleResult result);
    void DiscardUsedSupports(bool player);
    void SelectSupport(CardBattleSupportType type);
    void ResumeAfterBattle();
    void PlayerRespond(CardBattleResult promptFor);
    bool battleUnderWay = false;
};

}  // namespace CardGameIsland
