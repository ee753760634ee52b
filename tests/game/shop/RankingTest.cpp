// The daily rank: each measure's score, the letter of a score, the reveal's timing and the
// streaks of passing days.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopFloorFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/RankingManager.h"

namespace {

using M = RankingManager::RankingMeasureType;

// Adds a small set of rank widgets to the shop and hands them to the scene's ranking manager, so a
// test can add amounts, play the reveal and read what it shows.
struct RankFixture : ShopFloorFixture {
    RankingManager* ranking = nullptr;
    engine::GameObject* parent = nullptr;
    engine::GameObject* streaks = nullptr;
    engine::Text* lines = nullptr;
    engine::Text* current = nullptr;
    engine::Text* longest = nullptr;
    engine::Image* letter = nullptr;

    void SetUp() override {
        // The order matters: the base SetUp resets the static state, Open builds the shop, and
        // only then does root have a ranking manager to find.
        ShopFloorFixture::SetUp();
        Open();
        ranking = root->GetComponentInChildren<RankingManager>(true);
        // Points: -2 per unserved customer, 1 per reputation, 1 per median card price spent (the
        // median card costs 4.00 here), 5 per request; A above 20, C above 0, else F.
        parent = &game.Spawn("Rank");
        lines = &game.SpawnChild(*parent, "Lines").AddComponent<engine::Text>();
        letter = &game.SpawnChild(*parent, "Letter").AddComponent<engine::Image>();
        streaks = &game.SpawnChild(*parent, "Streaks");
        current = &game.SpawnChild(*streaks, "Current").AddComponent<engine::Text>();
        longest = &game.SpawnChild(*streaks, "Longest").AddComponent<engine::Text>();
        parent->SetActive(false);
        ranking->dailyRankParent = parent;
        ranking->streakParent = streaks;
        ranking->descriptionScoreText = lines;
        ranking->currentStreakText = current;
        ranking->longestStreakText = longest;
        ranking->rankLetter = letter;
        // Each bracket gets its own sprite, so a test can tell from the picture on the letter
        // which bracket was chosen.
        for (auto& b : ranking->descendingOrderBrackets) b.rankLetterImage = engine::Sprite::Create(nullptr);
    }
    // Reveals today's rank to its end; the seconds at which the letter showed and the ending ran.
    std::pair<float, float> Reveal() {
        // -1 means "not seen". If the reveal never ends, the loop stops at 10 s and endAt stays
        // -1, which fails a timing check instead of hanging the test.
        float letterAt = -1, endAt = -1, t = 0;
        bool ended = false;
        ranking->StartRankAnimation([&] { ended = true; });
        while (!ended && t < 10.0f) {
            // Both times are read on a 0.05 s grid, so they can be late by up to one step; the
            // tests allow 0.06 s for that.
            game.StepSeconds(0.05f);
            t += 0.05f;
            if (letterAt < 0 && letter->gameObject()->activeSelf()) letterAt = t;
        }
        endAt = ended ? t : -1;
        // This extra time is not part of the returned seconds.
        game.StepSeconds(1.5f);  // the streaks settle
        return {letterAt, endAt};
    }
};

}  // namespace

TEST_F(RankFixture, EachMeasureScoresItsAmountTimesItsPointsTruncated) {
    struct Case {
        M type;
        const char* amount;
        std::int32_t score;
    };
    // The products are cut toward zero: 3 x -2 = -6, 7.9 x 1 gives 7, 10.00 / 4.00 = 2.5 gives 2,
    // 3.00 / 4.00 = 0.75 gives 0, and 2 x 5 = 10.
    for (const Case c : {Case{M::CustomersUnserved, "3", -6}, Case{M::ReputationGained, "7.9", 7},
                         Case{M::MoneySpentAdjustedToMedianCardPrice, "10.00", 2},
                         Case{M::MoneySpentAdjustedToMedianCardPrice, "3.00", 0}, Case{M::RequestsFilled, "2", 10}}) {
        // Clears the amounts of the case before. Without it the second money case would weigh
        // 10.00 + 3.00 and score 3 instead of 0.
        ranking->StartNewTurn();
        ranking->AddToRank(c.type, Price(c.amount));
        for (const auto& m : ranking->rankingMeasures)
            if (m.measureType == c.type) EXPECT_EQ(m.GetScore(), c.score) << c.amount;
    }
    // The requests measure is the last in the list, so dropping the last entry leaves the manager
    // with no place to add the amount.
    ranking->rankingMeasures.pop_back();
    EXPECT_THROW(ranking->AddToRank(M::RequestsFilled, Price("1")), std::logic_error) << "a measure the scene lacks";
}

// Money spent is weighed against the median card's price; a median card that costs nothing
// makes spending score nothing instead of dividing by zero.
TEST_F(RankFixture, MoneySpentScoresNothingWhileTheMedianCardCostsNothing) {
    CardPriceManager::LoadCardPrices({{"0", Price("0.00")}, {"1", Price("0.00")}, {"2", Price("0.00")},
                                      {"3", Price("0.00")}, {"4", Price("0.00")}, {"5", Price("0.00")}});
    // Stops the test here if the median is not zero, since the score below would then prove
    // nothing about the zero case.
    ASSERT_EQ(CardPriceManager::GetMedianCardPrice(), Price("0.00"));
    ranking->AddToRank(M::MoneySpentAdjustedToMedianCardPrice, Price("25.00"));
    ranking->AddToRank(M::ReputationGained, Price("4"));
    // 4 x 1 from reputation plus 0 from the 25.00 spent.
    EXPECT_EQ(ranking->TakeFinalScore(), 4.0f);
}

TEST_F(RankFixture, AScoreTakesTheFirstBracketStrictlyBelowIt) {
    struct Case {
        float score;
        const char* letter;
    };
    // The brackets are tried from the highest down and a score equal to a bound does not pass it:
    // 21 is above 20 and gets A, 20 is only above 0 and gets C, and 0 falls through to F.
    for (const Case c : {Case{21, "A"}, Case{20, "C"}, Case{0.5f, "C"}, Case{0, "F"}, Case{-50, "F"}})
        EXPECT_EQ(ranking->GetBracket(c.score)->rankLetter, c.letter) << c.score;
    // With F gone the lowest bound left is 0, and -50 is not above it.
    ranking->descendingOrderBrackets.pop_back();
    EXPECT_THROW(ranking->GetBracket(-50), std::out_of_range) << "no bracket lies below the score";
}

TEST_F(RankFixture, TheRevealShowsALineForEachMeasureWithAnAmountThenTheLetterAndEnds) {
    turns->currentTurn = 4;
    auto [letterAt, endAt] = Reveal();
    EXPECT_NEAR(letterAt, 0.6f, 0.06f) << "no activity: no lines";
    EXPECT_NEAR(endAt, 2.4f, 0.06f);
    EXPECT_EQ(lines->text(), "");
    // A day without activity is still recorded, with its turn number and a score of 0.
    ASSERT_EQ(ranking->turnRanks.size(), 1u);
    EXPECT_EQ(ranking->turnRanks.back()->turnNumber, 4);
    EXPECT_EQ(ranking->turnRanks.back()->score, 0.0f);

    ranking->StartNewTurn();
    ranking->AddToRank(M::ReputationGained, Price("30"));
    // 1.00 / 4.00 = 0.25 is cut to 0, so the day scores 30 from reputation alone and gets the top
    // letter.
    ranking->AddToRank(M::MoneySpentAdjustedToMedianCardPrice, Price("1.00"));  // a quarter of a point
    std::tie(letterAt, endAt) = Reveal();
    // Each listed line delays the letter by 0.6 s: 0.6 + 2 x 0.6 = 1.8. The ending follows the
    // letter by 1.8 s in both reveals.
    EXPECT_NEAR(letterAt, 1.8f, 0.06f);
    EXPECT_NEAR(endAt, 3.6f, 0.06f);
    EXPECT_EQ(lines->text(), "<color=#00C2AD>Reputation gained\n<color=#FF0054>Money spent on the shop\n")
        << "a measure with an amount that scores nothing is listed in the loss colour";
    EXPECT_EQ(letter->sprite, ranking->descendingOrderBrackets.front().rankLetterImage);
    EXPECT_TRUE(streaks->activeSelf());
    // The first day scored 0, an F, so this is the first passing day; a streak of one is written
    // in the singular.
    EXPECT_EQ(current->text(), "1 Day");
}

// The streak grows with each passing day and drops to 0 on an F; the longest only grows, and
// its seventh day completes the achievement.
TEST_F(RankFixture, PassingDaysBuildTheStreakAndAnFDayEndsItButNotTheLongest) {
    struct Day {
        const char* reputation;  // the day's score
        std::int32_t current, longest;
    };
    // A single point is enough to pass. The 0 on the third day resets the current streak while the
    // longest keeps its 2, and the longest moves again only when the new run reaches 3.
    const std::vector<Day> days{{"5", 1, 1}, {"25", 2, 2}, {"0", 0, 2}, {"1", 1, 2}, {"2", 2, 2}, {"3", 3, 3},
                                {"3", 4, 4}, {"3", 5, 5}, {"3", 6, 6}, {"3", 7, 7}};
    for (std::size_t i = 0; i < days.size(); ++i) {
        ranking->StartNewTurn();
        ranking->AddToRank(M::ReputationGained, Price(days[i].reputation));
        Reveal();
        EXPECT_EQ(ranking->CurrentPassingRankStreak(), days[i].current) << "day " << i;
        EXPECT_EQ(ranking->LongestPassingRankStreak(), days[i].longest) << "day " << i;
        const bool seventh = days[i].longest > RankingManager::streakForAchievement;
        // Checks whether the achievement has been reported by this day; how often it was reported,
        // and what else was, does not matter here.
        EXPECT_EQ(std::count(achievements.completed.begin(), achievements.completed.end(),
                             AchievementUtility::AchievementCondition::RankStreak) > 0,
                  seventh)
            << "day " << i;
    }
    EXPECT_EQ(longest->text(), "7 Days");
    // Each reveal adds one record, failed days included.
    EXPECT_EQ(ranking->turnRanks.size(), days.size());
}
