#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Decimal.h"
#include "engine/render/Sprite.h"
#include "game/core/types/SavedStateTypes.h"

// The shop's daily rank. The manager is built with the shop floor; the save slot already stores
// the daily ranks in this form.
class RankingManager : public engine::Component {
public:
    enum class RankingMeasureType : std::int32_t {
        CustomersUnserved = 0,
        ReputationGained = 1,
        MoneySpentAdjustedToMedianCardPrice = 2,
        RequestsFilled = 3,
    };
    struct RankingMeasure {
        RankingMeasureType measureType = RankingMeasureType::CustomersUnserved;
        float amount = 0.0f;
        float multiplier = 0.0f;
        std::string description;
    };
    std::vector<RankingMeasure> rankingMeasures;

    // Adds the amount (as a float) to the first measure of that type.
    void AddToRank(RankingMeasureType type, const engine::Decimal& amount) {
        for (auto& m : rankingMeasures)
            if (m.measureType == type) {
                m.amount += amount.ToFloat();
                return;
            }
    }

    // A rank bracket (scene data): the lowest score that earns it, and its letter.
    struct RankingBracket {
        float minScore = 0.0f;
        std::shared_ptr<engine::Sprite> rankLetterImage;
    };
    // Highest first; the lowest bracket's score lies below every score that can occur.
    std::vector<RankingBracket> rankingBrackets;
    // The first bracket, highest first, whose minScore is below the score; none for an empty list.
    const RankingBracket* GetBracket(float score) const {
        for (const auto& bracket : rankingBrackets)
            if (bracket.minScore < score) return &bracket;
        return rankingBrackets.empty() ? nullptr : &rankingBrackets.back();
    }

    using TurnRank = SavedRecords::TurnRank;
    // The daily ranks so far.
    std::vector<std::shared_ptr<TurnRank>> turnRanks;
    std::int32_t currentPassingRankStreak = 0;
    std::int32_t longestPassingRankStreak = 0;

    void StartNewTurn();
    // Shows today's rank, then runs the ending action.
    void StartRankAnimation(std::function<void()> endingAction);
};
