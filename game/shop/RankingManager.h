#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Decimal.h"
#include "engine/render/Sprite.h"
#include "game/core/types/SavedStateTypes.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class UIElementAnimate;

// The daily rank of the harder mode: four measures gathered through the day give a score, the
// score a rank letter, and passing days in a row a streak. The evening reveals them line by line.
class RankingManager : public engine::Component {
public:
    enum class RankingMeasureType : std::int32_t {
        CustomersUnserved = 0,
        ReputationGained = 1,
        MoneySpentAdjustedToMedianCardPrice = 2,
        RequestsFilled = 3,
    };
    // One measure (scene data): today's amount and the points each unit is worth.
    struct RankingMeasure {
        RankingMeasureType measureType = RankingMeasureType::CustomersUnserved;
        float amount = 0.0f;
        float multiplier = 0.0f;
        std::string description;

        // The amount (money spent weighed against the median card price) times the multiplier,
        // truncated toward zero. Money spent scores nothing while the median card costs nothing.
        std::int32_t GetScore() const;
    };
    // A rank (scene data): its letter, the score it lies above and its picture.
    struct RankingBracket {
        std::string rankLetter;
        float minScore = 0.0f;
        std::shared_ptr<engine::Sprite> rankLetterImage;
    };
    using TurnRank = SavedRecords::TurnRank;

    static inline const std::string failingRankLetter = "F";
    // Pauses of the reveal, in seconds.
    static constexpr float lineInterval = 0.6f;
    static constexpr float streakDelay = 0.4f;
    static constexpr float longestStreakDelay = 1.0f;
    static constexpr float endDelay = 1.8f;
    // A longest streak above this completes the streak achievement.
    static constexpr std::int32_t streakForAchievement = 6;

    // Best first, by minScore descending; the last lies below every score that can occur.
    std::vector<RankingBracket> descendingOrderBrackets;
    // One per measure type.
    std::vector<RankingMeasure> rankingMeasures;
    engine::Ref<engine::GameObject> dailyRankParent;
    engine::Ref<engine::GameObject> streakParent;
    engine::Ref<engine::Text> descriptionScoreText;
    engine::Ref<engine::Text> currentStreakText;
    engine::Ref<engine::Text> longestStreakText;
    engine::Ref<UIElementAnimate> streakIncreaseAnimation;
    engine::Ref<engine::Image> rankLetter;
    // The daily ranks so far, oldest first.
    std::vector<std::shared_ptr<TurnRank>> turnRanks;
    std::int32_t currentPassingRankStreak = 0;
    std::int32_t longestPassingRankStreak = 0;
    // Bonus points for today.
    std::int32_t fudgeTodaysScore = 0;

    const std::vector<std::shared_ptr<TurnRank>>& TurnRanks() const { return turnRanks; }
    std::int32_t CurrentPassingRankStreak() const { return currentPassingRankStreak; }
    std::int32_t LongestPassingRankStreak() const { return longestPassingRankStreak; }

    // Adds the amount (as a float) to the first measure of that type; a missing measure is an error.
    void AddToRank(RankingMeasureType type, const engine::Decimal& amount);
    // The first bracket whose minScore is strictly below the score; none below it is an error.
    const RankingBracket* GetBracket(float score) const;
    // Today's score: every measure's score and the bonus; the bonus is used up.
    float TakeFinalScore();
    // The evening's reveal of today's measures, letter and streak; runs the ending action when done.
    void StartRankAnimation(std::function<void()> endingEvent);
    // A new day: every measure back to 0.
    void StartNewTurn();
    void FudgeScoreForPhantomMask();

private:
    RankingMeasure& MeasureOf(RankingMeasureType type);
    void ShowLetter(float finalScore);
    void ShowStreaks();
    void GrowLongestStreak();
    static std::string StreakText(std::int32_t days);
};
