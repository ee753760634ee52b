#include "game/shop/ReputationManager.h"

#include <algorithm>

#include "engine/core/NotBuiltYet.h"
#include "game/core/BalanceUtility.h"

void ReputationManager::AddReputation(std::int32_t) { NOT_BUILT_YET("ReputationManager::AddReputation"); }
void ReputationManager::SubtractReputation(std::int32_t, bool) { NOT_BUILT_YET("ReputationManager::SubtractReputation"); }

const ReputationManager::ReputationBracket* ReputationManager::GetBracketForRep(float rep) const {
    for (const auto& b : reputationBrackets) {
        if (rep >= static_cast<float>(maxReputation) ? b.maxRep == static_cast<float>(maxReputation)
            : rep <= static_cast<float>(minReputation) ? b.minRep == static_cast<float>(minReputation)
                                                       : b.minRep <= rep && rep < b.maxRep)
            return &b;
    }
    return nullptr;
}

void ReputationManager::SetReputation(std::int32_t amount) {
    reputation = std::clamp(amount, minReputation, maxReputation);
    NOT_BUILT_YET("ReputationManager::SetReputation");  // the bracket texts, the bar and the rush-hour chance
}

void ReputationManager::SetStartingReputation() { SetReputation(BalanceUtility::GetIntegerValue("startingReputation")); }

void ReputationManager::Initialize() { NOT_BUILT_YET("ReputationManager::Initialize"); }
