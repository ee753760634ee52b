#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Decimal.h"
#include "engine/math/Vector3.h"
#include "game/core/ObjectTemplate.h"
#include "game/core/types/CardTypes.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine
class UIElementAnimate;

// The clearance night's scene: the sold cards fly out one after another, each turning into a
// money item, while the money and reputation counters climb.
class ClearanceNightAnimationManager : public engine::Component {
public:
    // Scene data. A card copy carries a CardImageHandler and a UIElementAnimate (its flight); a
    // money copy a UIElementAnimate.
    ObjectTemplate cardPrefab, moneyPrefab;
    engine::Ref<engine::GameObject> cardSpawn, moneySpawn;
    engine::Ref<engine::Text> moneyCount, repCount;
    engine::Ref<UIElementAnimate> exitCircleAnimation, gainMoneyAnimation, gainRepAnimation;
    // The pause between two cards as a function of the time since the first.
    engine::AnimationCurve spawnFrequencyCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.2f);
    engine::Ref<engine::ParticleSystem> repParticles;
    float frequencyTimer = 0.0f, spawnTimer = 0.0f;
    std::vector<std::shared_ptr<Types::PhysicalCard>> cardsToSpawn;
    std::int32_t nMoneyToSpawn = 0;
    bool clearanceNightStarted = false;
    engine::Decimal currentMoney;
    float currentRep = 0.0f;
    float maxRandomSpawnPoint = 100.0f;

    void Start() override { RenderRepAndMoney(); }
    void Update() override;

    // The night scene's timeline calls these two in turn.
    void SetupClearanceNight();
    void StartAnimating();
    void SpawnCard();
    void SpawnMoney();
    void FinishAnimation();
    void RenderRepAndMoney();

private:
    engine::Vector3 RandomSpawnPoint() const;
};
