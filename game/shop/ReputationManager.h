#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

// The shop's reputation; built with the shop floor.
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
    };

    static constexpr std::int32_t maxReputation = 100;
    static constexpr std::int32_t minReputation = 0;

    std::vector<ReputationBracket> reputationBrackets;
    std::int32_t reputation = 0;

    void AddReputation(std::int32_t amount);
    void SubtractReputation(std::int32_t amount, bool playSound);
    void Initialize();

    std::int32_t GetReputation() const { return reputation; }
    // The bracket holding the reputation, or nullptr when no bracket does.
    const ReputationBracket* GetBracketForRep(float rep) const;
    const ReputationBracket* GetCurrentBracket() const { return GetBracketForRep(static_cast<float>(reputation)); }
    // Sets the reputation, clamped to 0..100, without animation or goal effects.
    void SetReputation(std::int32_t amount);
    // A new game's reputation: the balance value "startingReputation".
    void SetStartingReputation();
};
