/*
 * Holds what a battle playback must remember between frames: scene references, timers, life totals
 * and the position in the scripted battle. One component serves both contexts, and currentContext
 * records which is in force: the card spawns and pace settings serve the exchange between
 * contestants, while the creature lists, grid and step list serve the final battle. The winner
 * comes in through StartBattleAnimation, so playback illustrates a result settled elsewhere and
 * does not decide one.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"

class BasicScaleAnimate;
class TournamentManager;
namespace engine {
class ParticleSystem;
class Text;
}  // namespace engine

// Plays a decided battle in the room: for a tournament round, cards fly from both contestants
// at a quickening pace for a fixed time; for the story's final battle, a fixed script of
// creatures on a grid.
class CardBattleAnimator : public engine::Component {
public:
    enum class CardBattleContext : std::int32_t { Tournament = 0, FinalBattle = 1 };
    // The numbers label kinds of step and give no playing order: CameraZoomOut has the highest
    // value without having to come last. The order is that of the entries in finalBattleSteps.
    enum class FinalBattleStepType : std::int32_t {
        ShowGrid = 0,
        CreaturePlayed = 1,
        CreaturesAttack = 2,
        CreatureDies = 3,
        WinningAnimation = 4,
        BackToShop = 5,
        CameraZoomOut = 6,
    };
    struct FinalBattleStep {
        FinalBattleStepType stepType = FinalBattleStepType::ShowGrid;
        bool vadevevMove = false;  // the step concerns the first side's creatures
        float timeBeforeStep = 0.0f;
    };
    struct FinalBattleCreatureElements {
        engine::Ref<engine::GameObject> creatureSpriteRenderer;
        engine::Ref<engine::GameObject> creatureAppearAnimate;
        engine::Ref<engine::GameObject> creatureAttackAnimate;
        engine::Ref<engine::ParticleSystem> creatureDeathParticles;
    };

    static constexpr std::int32_t lifeMax = 1000;
    static constexpr std::int32_t maxLifeDeductions = 20;

    std::vector<engine::Ref<engine::ParticleSystem>> contestant1CardSpawns;
    engine::Ref<BasicScaleAnimate> contestant1Bop;
    std::vector<engine::Ref<engine::ParticleSystem>> contestant2CardSpawns;
    engine::Ref<BasicScaleAnimate> contestant2Bop;
    engine::Ref<engine::ParticleSystem> endingParticles;
    engine::Ref<TournamentManager> tournamentManager;
    std::vector<engine::Ref<engine::GameObject>> vadevevCreatures, zivuruvCreatures;
    // Each side has its own position, so the script can bring in creatures from either side in any
    // order.
    std::int32_t nextVadevevCreatureIndex = 0, nextZivuruvCreatureIndex = 0;
    std::vector<FinalBattleCreatureElements> finalBattleCreatureElements;
    engine::Ref<engine::GameObject> battleGrid;
    engine::Ref<engine::ParticleSystem> attackParticles;
    CardBattleContext currentContext = CardBattleContext::Tournament;
    float startingCardFrequency = 0.7f;
    float cardFrequencyDelta = 0.8f;
    float frequencyLengthFactor = 3.0f;
    bool animating = false;
    // Two separate clocks, each paired with the limit it is measured against.
    float currentFrequencyTimer = 0.0f, currentFrequencyTimerMax = 0.0f;
    float currentPeriodTimer = 0.0f, currentPeriodTimerMax = 0.0f;
    float battleTimer = 0.0f;
    float battleDuration = 9.0f;
    // Holds a side number, 1 or 2, and not a zero-based index.
    std::int32_t lastContestantCard = 1;
    engine::Quaternion endParticlesRotation1, endParticlesRotation2;
    std::int32_t nLifeDeductions = 0;
    float lifeDeductionTimer = 0.0f, lifeDeductionTimerMax = 0.0f;
    std::vector<std::int32_t> lifeToSubtract1, lifeToSubtract2;
    // Both sides start from the same full total, lifeMax.
    std::int32_t lifePoints1Amount = lifeMax, lifePoints2Amount = lifeMax;
    engine::Ref<engine::Text> lifePoints1, lifePoints2;
    engine::Ref<engine::GameObject> finalBattleZoomOut;
    engine::Ref<engine::GameObject> backgroundFadeOut;
    std::int32_t nextStepIndex = 0;
    std::vector<FinalBattleStep> finalBattleSteps;
    // Cards fired in this scene, by side (1 and 2): what the room shows of the battle.
    std::int32_t cardsFired1 = 0, cardsFired2 = 0;

    CardBattleAnimator();
    void Start() override;
    void Update() override;

    // The result is a bool, so a draw cannot be expressed: false means that contestant 2 won. This
    // fits DeckBattleManager, which gives a tie to the second deck.
    void StartBattleAnimation(CardBattleContext context, engine::GameObject* contestant1, engine::GameObject* contestant2,
                              bool contestant1Winner, const std::string& battleMusic);
    void EndBattleAnimation();
    // The argument is a time in seconds, so a smaller value means a quicker pace, the reverse of
    // what the name suggests.
    void SetCardFrequency(float seconds);
    void NextPeriod();
    void HandleLifeDeduction();

private:
    void FireCard();
    void PerformFinalBattleStep(const FinalBattleStep& step);
    void SetUpLifeCounters(bool contestant1Winner);
    TournamentManager* Tournament();
};
