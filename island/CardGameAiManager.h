#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "island/CardBattleManager.h"
#include "island/CardGameManager.h"

namespace engine {
class GameObject;
}

namespace CardGameIsland {

// The opponent of the island card game: what it plays in its Main Phase and where, whether and
// with what it attacks, which support it reveals when it must answer in a battle, and when it
// moves on. A fixed scoring with no look-ahead beyond one battle; its only randomness is how many
// cards it plays and its pauses. It acts through the same operations as the player's clicks.
//
// It plays the opponent's side. A headless match may give the player's side one too
// (`playsPlayerSide`), which then acts through the player's operations.
class CardGameAiManager : public engine::Component {
public:
    using CardGameState = CardGameManager::CardGameState;
    using CardBattleState = CardBattleManager::CardBattleState;
    using CardBattleSupport = CardBattleManager::CardBattleSupport;

    // A hand card considered as a creature.
    struct PossibleCreatureToPlay {
        static constexpr float powerFactor = 0.1f;
        static constexpr float matchingHandBonus = 0.5f;
        static constexpr float matchingSupportBonus = 1.0f;
        static constexpr float matchingSupportUniqueAbilityBonus = 0.5f;
        static constexpr float matchingExistingColouredCreatureLoss = -2.0f;
        static constexpr float counteringOpponentsAbilityBonus = 0.75f;

        CardRef card;
        CardList supports;
        CardList creatures;
        CardList opponentCreatures;
        CardList hand;

        float GetScore(const CardGameManager& game) const;
    };

    // A hand card considered as a support.
    struct PossibleSupportToPlay {
        static constexpr float powerFactor = 0.2f;
        static constexpr float matchedCreatureColourBonus = 2.0f;
        static constexpr float uniqueAbilityBonus = 0.5f;
        static constexpr float uniqueCounteringAbilityBonus = 0.5f;

        CardRef card;
        CardList supports;
        CardList creatures;
        CardList opponentCreatures;

        float GetScore(const CardGameManager& game) const;
    };

    // One of its creatures against one of the other side's.
    struct BattleMatchUp {
        static constexpr float baseAdvantagesFactor = 1.0f;
        static constexpr float uniqueAbilitySupportBonus = 0.3f;
        static constexpr float powerSupportFactor = 0.15f;
        static constexpr float counteringSupportBonus = 0.5f;
        static constexpr float nPlayerSupportsFactor = -0.15f;

        CardRef aiCreature;
        CardList possibleAiSupports;
        CardRef playerCreature;
        std::int32_t nPlayerSupports = 0;
        std::int32_t nBaseAdvantages = 0;

        float GetScore(const CardGameManager& game) const;
        // Some use of its own supports (the other side's are not considered) would win.
        bool CanPotentiallyWin(const CardGameManager& game) const;
    };

    engine::Ref<engine::GameObject> opponentThinkingIndicator;
    CardGameManager* manager = nullptr;
    CardBattleManager* battleManager = nullptr;
    bool playsPlayerSide = false;

    void Start() override;

    void HandleCardGamePhase(CardGameState toHandle);
    void HandleMainPhase();
    void SelectCreatureForBattle();
    void HandleEndPhase();
    void SelectSupportToReveal();
    void GoToNextPhase();
    void ToggleThinkingIndicator(bool toggle);

    CardRef SelectCreatureToPlay(const CardList& hand, const CardList& supports, const CardList& creatures,
                                 const CardList& opponentCreatures) const;
    CardRef SelectSupportToPlay(const CardList& hand, const CardList& supports, const CardList& creatures,
                                const CardList& opponentCreatures) const;
    CardBattleSupport GetSupportTypeFromCard(const CardRef& support, const CardBattleState& currentBattleState) const;

private:
    // Its own side and the other.
    bool Own() const { return playsPlayerSide; }
    bool Other() const { return !playsPlayerSide; }
    void NameAttack(const CardRef& attacker, const CardRef& target);
    void Answer(const std::optional<CardBattleSupport>& support);
};

}  // namespace CardGameIsland
