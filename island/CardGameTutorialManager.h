#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/CardTypes.h"
#include "island/CardBattleManager.h"
#include "island/CardGameManager.h"
#include "island/CardPileUtility.h"

class BasicScaleAnimate;
namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace CardGameIsland {

// The island card game's teacher: it orders the player's starting deck so that the opening hand
// has usable colours (friendlier still in the first battle of the first visit), and keeps a
// one-line hint on the card table that follows the state of the battle.
class CardGameTutorialManager : public engine::Component {
public:
    enum class UniqueTutorialCondition : std::int32_t {
        None = 0,
        PlayFirstSupports = 1,
        TrophyExplanation = 2,
        MangoExplanation = 3,
        WarlockAbilityExplanation = 4,
        OpponentsTurn = 5,
        PlayFirstCreature = 6,
        GoToBattlePhase = 7,
        EndBattlePhase = 8,
        DraggingCard = 9,
    };

    // One hint: shown for its condition, or (without one) in its game state and battle stage.
    struct CardGameTutorialMessage {
        UniqueTutorialCondition uniqueCondition = UniqueTutorialCondition::None;
        CardGameManager::CardGameState gameState = CardGameManager::CardGameState::MainPhase;
        CardBattleManager::CardBattleUiState battleState =
            CardBattleManager::CardBattleUiState::WaitingForPlayerToPickAttackingCreature;
        bool playerTurnOnly = false;
        // Shown only on the first turn of the first island battle.
        bool veryFirstTurn = false;
        std::string message;  // English, localised when shown
    };

    // In priority order: the first that fits is the hint.
    std::vector<CardGameTutorialMessage> tutorialMessages;
    // Shown while there is a hint (its plate, say), hidden while there is none.
    std::vector<engine::Ref<engine::GameObject>> tutorialObjects;
    engine::Ref<engine::Text> mainTutorialText;
    engine::Ref<BasicScaleAnimate> tutorialMessageAnimate;
    engine::Ref<engine::GameObject> creatureArrowIndicator;
    engine::Ref<engine::GameObject> supportArrowIndicator;
    bool showingTips = true;
    // The hint shown now, or none.
    const CardGameTutorialMessage* currentMessage = nullptr;

    // Shuffles the deck, then swaps cards so that the first `handSize` lean towards the deck's
    // most common colour (on the first island battle, its two most common colours).
    CardList GetStartingDeckOrder(CardList deck, std::int32_t handSize) const;
    // Swaps cards between the hand and the rest of the deck until the hand holds
    // `goalColourCount` cards of the colour, or no swap can bring one more in.
    static void FudgeStartingHandColours(CardList& deck, Types::CardColour goalColour, CardList& startingHand,
                                         std::int32_t goalColourCount);
    // The current map node is the run's first battle and this is the player's first visit. A match
    // played outside an island run is never the first battle.
    bool IsFirstBattleOnIsland() const;
    // Recomputes the hint after a change of the game state, the battle stage, the Mango mode, the
    // dragged card or the legendary's confirmation. A table without a screen, or a finished match, shows none.
    void CheckForMessageUpdate();
    std::optional<UniqueTutorialCondition> CheckForUniqueTutorialMessageState(CardGameManager::CardGameState gameState,
                                                                              bool playersTurn, std::int32_t turn);
    // The hint for the table as it stands, without showing it.
    const CardGameTutorialMessage* ChooseMessage();
    void ToggleTips() {}
};

}  // namespace CardGameIsland
