#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Decimal.h"
#include "game/core/ManagerUtility.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace engine
class AudioManager;
class DaySummary;
class UIElementAnimate;

// The shop's reputation, a whole number from 0 to 100, and the bracket it falls in. Gains and
// losses are shown one point at a time on the panel's bar; entering another bracket brings up the
// bracket box.
class ReputationManager : public engine::Component {
public:
    // One bracket of the reputation scale (scene data).
    struct ReputationBracket {
        float minRep = 0.0f;  // inclusive
        float maxRep = 0.0f;  // exclusive; the top bracket's is 100
        std::string bracketName;
        float rushHourChance = 0.0f;
        std::int32_t bonusCustomers = 0;
        std::int32_t bonusRequestsPerTwoDays = 0;

        std::string LocalisedBracketName() const;
        // 0, 3 or 6.
        std::int32_t GetBonusBountiesPerWeek() const;
    };

    // Scene data.
    engine::Ref<engine::GameObject> reputationUiGo;  // holds the bracket name's text
    engine::Ref<engine::GameObject> reputationUiParent;
    std::vector<ReputationBracket> reputationBrackets;
    engine::Ref<engine::GameObject> repBlip;
    engine::AnimationCurve deltaFadeCurve;  // only its length is read
    engine::Ref<engine::GameObject> repParticles;
    engine::Ref<engine::GameObject> repParticlesUi;
    engine::Ref<UIElementAnimate> reputationBoostGreenAnimation;
    engine::Ref<UIElementAnimate> reputationLossRedAnimation;
    engine::Ref<engine::Text> bonusRequests;
    engine::Ref<engine::Text> bonusCustomers;
    engine::Ref<engine::GameObject> repInfoParent;  // the bracket box
    engine::Ref<engine::GameObject> progressBarParent;
    engine::Ref<engine::RectTransform> progressBar;
    engine::Ref<engine::RectTransform> progressBarMaxSize;
    engine::Ref<engine::BoxCollider2D> rushHourCollider;
    engine::Ref<UIElementAnimate> rushHourValueAnimate;

    std::int32_t reputation = 0;
    static constexpr std::int32_t maxReputation = 100;
    static constexpr std::int32_t minReputation = 0;
    ManagerUtility::ImplementationRef<DaySummary> cardsSoldUIManager;
    float deltaFadeTimer = 0.0f, deltaFadeTimerMax = 0.0f;
    engine::Ref<AudioManager> audioManager;
    std::int32_t repLeftToIncrease = 0;  // signed one-point steps still to show
    std::int32_t maxRepToIncrease = 0;   // signed size of the change being shown

    static std::int32_t MaxReputation() { return maxReputation; }
    static std::int32_t MinReputation() { return minReputation; }

    // At shop start: the managers and the fade length; a bracket table that leaves a reputation
    // without exactly one bracket, or repeats a name, is a scene data error.
    void Initialize();

    std::int32_t GetReputation() const { return reputation; }
    engine::Decimal GetReputationFactor() const;
    // The bracket holding the reputation, or nullptr when no bracket does.
    const ReputationBracket* GetBracketForRep(float rep) const;
    const ReputationBracket* GetCurrentBracket() const { return GetBracketForRep(static_cast<float>(reputation)); }
    // A new game's reputation: the balance value "startingReputation".
    void SetStartingReputation();
    // Sets the reputation, clamped to 0..100, without animation, goal, rank or summary effects.
    void SetReputation(std::int32_t amount);
    void AddReputation(std::int32_t amount);
    // A loss of |amount|.
    void SubtractReputation(std::int32_t amount, bool playSfx);

    void SetBarLength(std::int32_t rep);
    void UpdateReputationUI();
    void ShowUpdatedRushHourChance();
    void ChangeRepBracketUi();
    // One step of the change's animation.
    void AnimateRepParticles(bool playSfx);
    void PlayReputationIndicatorSfx() {}  // has no effect

    // Checks a bracket table: exactly one bracket for every whole reputation and distinct names.
    static void CheckBrackets(const std::vector<ReputationBracket>& brackets);

private:
    void RefreshBonusTexts();
    void ShowBracketName();
    void PlaySound(const std::string& name, float pitch = 0.0f);
    void After(float seconds, void (*step)(ReputationManager&));

    // The reputation before the change being shown: a gain past 100 or a loss below 0 changes the
    // value by less than the amount, so the bracket before it cannot be worked out from the amount.
    std::int32_t reputationBeforeChange = 0;
};
