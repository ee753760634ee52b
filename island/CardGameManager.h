#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/CardTypes.h"
#include "game/core/types/CastTypes.h"
#include "island/CardPileUtility.h"

namespace engine {
class GameObject;
}

namespace CardGameIsland {

class CardBattleManager;
class CardGameTable;

// The island card game's match: both sides' piles, the phase and the turn, plays, draws, the board
// wipe that recycles the discard piles, the Mango swap, the score and the end of the match. The
// card table shows every change (`CardGameTable`); battles are `CardBattleManager`'s, the
// opponent's choices `CardGameAiManager`'s. Every random number comes from `RandomUtility`, in a
// fixed order, so that a match under one seed plays the same every time.
class CardGameManager : public engine::Component {
public:
    using AbilityRef = std::shared_ptr<Types::CardAbility>;
    using NpcRef = std::shared_ptr<CastRecords::NPC>;

    enum class CardGameState : std::int32_t { MainPhase = 0, Battle = 1, EndPhase = 2 };

    // One side of a match. `deck` is drawn from the front.
    class PlayerCardGameState {
    public:
        CardList deck;
        CardList hand;
        CardList discard;
        CardList creatures;
        CardList supports;
        std::int32_t trophies = 0;

        // Takes the card from the side's creatures or supports to its discard. A card that is on
        // neither area (already discarded, or won as a trophy) is left where it is, so a late
        // discard can never bring a card back into the match twice. True when the card moved.
        bool DiscardFromBoard(const CardRef& card, bool player, CardGameTable& table);
        // Creatures last to first, then supports last to first.
        void DiscardWholeBoard(bool player, CardGameTable& table);
        bool OnBoard(const CardRef& card) const;
    };

    static inline bool debugCardGame = false;
    std::vector<engine::Ref<engine::GameObject>> toToggleForState;
    std::vector<engine::Ref<engine::GameObject>> toDisableForState;
    PlayerCardGameState playerGameState;
    PlayerCardGameState opponentGameState;
    AbilityRef currentModifierAbility;
    std::int32_t currentModifierAmount = 0;
    bool currentlyPerformingBoardWipe = false;
    CardGameState currentGameState = CardGameState::MainPhase;
    CardGameTable* uiManager = nullptr;
    bool playersTurn = false;
    bool gameFinished = false;
    std::int32_t currentTurn = 0;
    NpcRef currentOpponent;
    bool debugWinGame = false;
    // The island run sets the node's score before each match.
    static inline std::int32_t scoreToWin = 20;
    static inline std::int32_t playAreaLimit = 5;

    // The opponents' fixed decks, as catalogue ids: one copy per entry.
    std::vector<std::int32_t> seamanDeck{8,  8,  27, 27, 53, 53, 56, 119, 109, 87,  95,
                                         95, 95, 94, 94, 94, 48, 73, 73,  54,  111, 6};
    std::vector<std::int32_t> rizirDeck{0,  0,  0,   19,  19,  19, 20, 26,  16,  77,  72,
                                        93, 96, 107, 105, 146, 5,  5,  117, 102, 152, 131};
    std::vector<std::int32_t> vuvDeck{36,  36,  36, 36, 30, 30, 30, 30, 60, 60, 60,
                                      115, 115, 42, 12, 62, 62, 63, 63, 88, 43, 66};
    std::vector<std::int32_t> ghostDeck{79,  79, 79, 79,  11, 11,  11,  47,  47,  64, 64, 64, 126,
                                        121, 44, 39, 116, 89, 138, 125, 125, 120, 80, 80, 108};
    std::vector<std::int32_t> devevoDeck{78,  142, 28,  29, 46, 110, 144, 128, 71,  82,  82, 82,
                                         103, 103, 103, 32, 32, 32,  31,  31,  140, 140, 84, 84};

    // Finds the card table and the other managers of the match.
    void Start() override;

    // Match life cycle.
    void StartNewCardGame();
    void SetupCardGame();
    bool NeedToPlayIntroDialogue() const;
    void PlayOutroDialogue();
    void ToggleUi(bool toggle);
    void ClearField();
    void ToggleScenery(bool toggle);

    // Phase and turn.
    CardGameState CurrentGameState() const { return currentGameState; }
    void SetCurrentGameState(CardGameState state);
    bool PlayersTurn() const { return playersTurn; }
    void SetPlayersTurn(bool value);
    const NpcRef& CurrentOpponent() const { return currentOpponent; }
    void SetCurrentOpponent(NpcRef opponent);
    std::int32_t CurrentTurn() const { return currentTurn; }
    void SetCurrentTurn(std::int32_t value) { currentTurn = value; }
    bool GameFinished() const { return gameFinished; }
    void SetGameFinished(bool value) { gameFinished = value; }
    const AbilityRef& CurrentModifierAbility() const { return currentModifierAbility; }
    void SetCurrentModifierAbility(AbilityRef ability) { currentModifierAbility = std::move(ability); }
    void NextGameState();
    // The player's next-phase control is offered: on the player's turn, in the Main phase when the
    // hand is empty or a creature is in play (on the very first turn of the island, a creature and
    // a support), in the Battle phase only while no battle is under way, and in the End phase.
    bool PlayerCanProgressToNextPhase() const;
    bool IsVeryFirstTurnOnIsland() const;

    // Cards.
    void PlayCardToCreatures(bool player, const CardRef& card);
    void PlayCardToSupport(bool player, const CardRef& card);
    bool CanPlayCardToArea(const CardList& cardsInArea, bool player, const CardRef& card);
    void CardPlayedToArea(bool player, const CardRef& card, PlayerCardGameState& state);
    void AddCardToHand(bool player, const CardRef& card);
    void RemoveCardFromHand(bool player, const CardRef& card);
    void DrawCardsFromDeck(bool player, std::int32_t number, bool continuingToDrawFromBoardWipe);
    void DrawCardsForEndPhase();
    void PerformBoardWipe(bool player, std::int32_t number, std::int32_t i);
    bool CanUseMango() const;
    void PerformMango(const CardList& toDiscard, bool player);
    void ClearPlayedCards();

    // Score and end.
    bool IsGameFinished() const;
    bool AddTrophiesAndCheckForGameEnd(bool player, const CardList& toAdd);
    void FinishGame();

    // Power under the arena modifier.
    bool CardPowerModified(const Types::Card& card) const;
    std::int32_t GetCardPower(const Types::Card& card) const;
    bool SupportIsLegitimateForCreature(const CardRef& creature, const CardRef& support) const;
    void SetGameModifier(AbilityRef ability, std::int32_t amount, float delay);

    // Decks.
    void GenerateOpponentDeck();
    static CardList OrderOpponentStartingDeck(const CardList& deck, std::int32_t nStartingCards);
    // The id list of the opponent's name; none when no list's name is part of it.
    const std::vector<std::int32_t>* OpponentDeckIdsFor(const std::string& opponentName) const;

    PlayerCardGameState& GetState(bool player) { return player ? playerGameState : opponentGameState; }
    const PlayerCardGameState& GetState(bool player) const { return player ? playerGameState : opponentGameState; }
    CardGameTable& Table() const;

    // Every card colour counted once among the side's creatures.
    static std::int32_t DistinctColours(const CardList& cards);

private:
    void CheckScoreToWin() const;
    void DealOpeningHand(bool player);
    void RecycleDiscards();
};

}  // namespace CardGameIsland
