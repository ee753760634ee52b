/*
 * Turns the amounts gathered through AddToRank into a score, a rank letter and a streak, and
 * reveals them as a chain of timers. StartRankAnimation takes the score at once and schedules the
 * measure lines, then ShowLetter, which updates the current streak and in turn schedules
 * ShowStreaks and GrowLongestStreak. StartNewTurn clears the amounts, so it has to come after the
 * day's score is taken.
 */
#include "game/shop/RankingManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementUtility.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/TimerUtility.h"
#include "game/core/ToTextUtilities.h"
#include "game/core/ShopDay.h"
#include "game/market/CardPriceManager.h"
#include "game/room/AudioManager.h"
#include "game/ui/UIElementAnimate.h"

namespace {
using MeasureType = RankingManager::RankingMeasureType;

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* go = object.Get()) go->SetActive(show);
}

void Play(const std::string& sound, float pitch = 0.0f) {
    ManagerUtility::GetManager<AudioManager>()->PlayGlobalSound(sound, pitch);
}

const char* MeasureName(MeasureType type) {
    switch (type) {
        case MeasureType::CustomersUnserved: return "CustomersUnserved";
        case MeasureType::ReputationGained: return "ReputationGained";
        case MeasureType::MoneySpentAdjustedToMedianCardPrice: return "MoneySpentAdjustedToMedianCardPrice";
        case MeasureType::RequestsFilled: return "RequestsFilled";
    }
    // Reached only by a value outside the four enumerators; the name serves MeasureOf's error
    // text.
    return "?";
}
}  // namespace

std::int32_t RankingManager::RankingMeasure::GetScore() const {
    float units = amount;
    if (measureType == MeasureType::MoneySpentAdjustedToMedianCardPrice) {
        // The test is written as a negated comparison so that a NaN median scores 0 as well.
        const float median = CardPriceManager::GetMedianCardPrice().ToFloat();
        // Spending cannot be weighed against a card that costs nothing.
        if (!(median > 0.0f)) return 0;
        units = amount / median;
    }
    // For example, 30 spent at a median of 8 is 3.75 units; with a multiplier of 2 that is 7.5,
    // which scores 7.
    return static_cast<std::int32_t>(units * multiplier);
}

RankingManager::RankingMeasure& RankingManager::MeasureOf(RankingMeasureType type) {
    // If two measures share a type, the first gets the amounts, while TakeFinalScore still adds up
    // both.
    for (auto& m : rankingMeasures)
        if (m.measureType == type) return m;
    throw std::logic_error(std::string("The daily rank has no measure ") + MeasureName(type));
}

void RankingManager::AddToRank(RankingMeasureType type, const engine::Decimal& amount) {
    MeasureOf(type).amount += amount.ToFloat();
}

const RankingManager::RankingBracket* RankingManager::GetBracket(float score) const {
    // Depends on the descending order: the first match is the best one. A score equal to minScore
    // falls through, so with brackets at 50 and 20 a score of 50 gets the one at 20.
    for (const auto& bracket : descendingOrderBrackets)
        if (bracket.minScore < score) return &bracket;
    throw std::out_of_range("No rank bracket lies below the score " + std::to_string(score));
}

float RankingManager::TakeFinalScore() {
    std::int32_t total = 0;
    // Each measure is truncated before the sum, so fractions do not add up: 7.5 and 2.5 give 9,
    // not 10.
    for (const auto& m : rankingMeasures) total += m.GetScore();
    total += fudgeTodaysScore;
    fudgeTodaysScore = 0;
    return static_cast<float>(total);
}

std::string RankingManager::StreakText(std::int32_t days) {
    return std::to_string(days) + " " + ToTextUtilities::GetTurnUnit(days != 1);
}

void RankingManager::StartRankAnimation(std::function<void()> endingEvent) {
    // Every measure type must be there before anything is shown.
    for (int i = 0; i <= static_cast<int>(MeasureType::RequestsFilled); ++i) MeasureOf(static_cast<MeasureType>(i));

    Show(dailyRankParent, true);
    if (engine::Text* text = descriptionScoreText.Get()) {
        text->SetText("");
        text->gameObject()->SetActive(false);
    }
    Show(streakParent, false);
    if (engine::Image* letter = rankLetter.Get()) letter->gameObject()->SetActive(false);

    // Taken now and captured by value, so resetting the measures during the reveal cannot change
    // the letter.
    const float finalScore = TakeFinalScore();
    const engine::Ref<RankingManager> self(this);
    // Shared by the line timers, because each one appends its line and shows the whole text so
    // far.
    auto accumulated = std::make_shared<std::string>();

    // With two measures to show, the lines come at 0.6 and 1.2 s, the letter at 1.8, the streaks
    // at 2.2, a new longest streak at 2.8 and the ending action at 3.6.
    float t = lineInterval;
    for (int i = 0; i <= static_cast<int>(MeasureType::RequestsFilled); ++i) {
        const RankingMeasure& measure = MeasureOf(static_cast<MeasureType>(i));
        // A measure with nothing gathered gets neither a line nor a pause.
        if (measure.amount == 0.0f) continue;
        // The colour follows the truncated score, not the amount: an amount of 1 with a multiplier
        // of 0.5 scores 0 and takes the negative colour.
        const std::string colour =
            measure.GetScore() >= 1 ? ToTextUtilities::positiveColourHex : ToTextUtilities::negativeColourHex;
        const std::string line =
            "<color=" + colour + ">" + LocalisationUtility::GetLocalisation(measure.description) + "\n";
        TimerUtility::AddTimer(t, [self, accumulated, line] {
            RankingManager* ranking = self.Get();
            if (!ranking) return;
            *accumulated += line;
            if (engine::Text* text = ranking->descriptionScoreText.Get()) {
                text->gameObject()->SetActive(true);
                text->SetText(*accumulated);
            }
            Play("PauseButtonClick");
        });
        t += lineInterval;
    }

    TimerUtility::AddTimer(t, [self, finalScore] {
        if (RankingManager* ranking = self.Get()) ranking->ShowLetter(finalScore);
    });

    auto rank = std::make_shared<TurnRank>();
    rank->turnNumber = ShopDay::Current().currentTurn;
    rank->score = finalScore;
    // The day is recorded before the letter appears, so turnRanks already holds it during the
    // reveal.
    turnRanks.push_back(rank);

    TimerUtility::AddTimer(t + endDelay, [self, endingEvent] {
        if (self && endingEvent) endingEvent();
    });
}

void RankingManager::ShowLetter(float finalScore) {
    // GetBracket throws when nothing matches and never returns null, hence the plain dereference.
    const RankingBracket& bracket = *GetBracket(finalScore);
    if (engine::Image* letter = rankLetter.Get()) {
        letter->sprite = bracket.rankLetterImage;
        letter->gameObject()->SetActive(true);
    }
    Play("BrushFinish");
    // The streak must change before the two timers below run, since both read it.
    if (bracket.rankLetter == failingRankLetter) currentPassingRankStreak = 0;
    else ++currentPassingRankStreak;

    const engine::Ref<RankingManager> self(this);
    TimerUtility::AddTimer(streakDelay, [self] {
        if (RankingManager* ranking = self.Get()) ranking->ShowStreaks();
    });
    TimerUtility::AddTimer(longestStreakDelay, [self] {
        if (RankingManager* ranking = self.Get()) ranking->GrowLongestStreak();
    });
}

void RankingManager::ShowStreaks() {
    Play("PauseButtonClick");
    Show(streakParent, true);
    if (engine::Text* text = currentStreakText.Get()) text->SetText(StreakText(currentPassingRankStreak));
    // This is still the old record; GrowLongestStreak replaces it 0.6 s later, which makes the
    // increase visible.
    if (engine::Text* text = longestStreakText.Get()) text->SetText(StreakText(longestPassingRankStreak));
}

void RankingManager::GrowLongestStreak() {
    // Equalling the record is not an increase and plays nothing.
    if (longestPassingRankStreak >= currentPassingRankStreak) return;
    Play("BrushFinish", 1.083f);
    longestPassingRankStreak = currentPassingRankStreak;
    if (engine::Text* text = longestStreakText.Get()) text->SetText(StreakText(longestPassingRankStreak));
    if (UIElementAnimate* animation = streakIncreaseAnimation.Get()) animation->StartAnimation();
    // The first record to pass this test is 7 days.
    if (longestPassingRankStreak > streakForAchievement)
        AchievementUtility::CompleteAchievement(AchievementUtility::AchievementCondition::RankStreak);
}

void RankingManager::StartNewTurn() {
    // The bonus in fudgeTodaysScore is left alone; TakeFinalScore is what clears it.
    for (auto& m : rankingMeasures) m.amount = 0.0f;
}

// Calls add up until TakeFinalScore uses the bonus; without a money measure nothing is added.
void RankingManager::FudgeScoreForPhantomMask() {
    for (const auto& m : rankingMeasures)
        if (m.measureType == MeasureType::MoneySpentAdjustedToMedianCardPrice) {
            fudgeTodaysScore += static_cast<std::int32_t>(m.multiplier * CardPriceManager::GetMedianCardPrice().ToFloat() * 10.0f);
            return;
        }
}
