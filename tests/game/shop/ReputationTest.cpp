/*
 * Checks how a reputation value maps to a named bracket, how gains and losses are bounded, and how
 * the panel plays a change. The bracket table and its validation are tested on a bare manager, the
 * rest in the small shop with a panel wired in before the scene starts. A change sets the stored
 * value at once, while the bar catches up one point at a time and the box for a new bracket
 * appears only after the last step. The timing tests therefore step the game to moments just
 * before and just after each expected step, and a test must let one animation finish before it
 * starts the next change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopFloorFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/TurnSummaryManager.h"
#include "game/shop/RankingManager.h"

using Bracket = ReputationManager::ReputationBracket;

namespace {

// Holds the panel's box, bar and bracket name, which the tests read to see what the animation
// shows.
struct ReputationFixture : ShopFloorFixture {
    engine::GameObject* box = nullptr;
    engine::GameObject* bar = nullptr;
    engine::Text* name = nullptr;

    // The panel's parts the animation shows and hides.
    void SetUp() override {
        ShopFloorFixture::SetUp();
        // Open calls this after the managers exist and before the scene starts, so the panel is
        // already wired when the manager starts. It has to be set before Open is called.
        beforeStart = [this] {
            auto& panel = game.Spawn("Panel");
            name = &game.SpawnChild(panel, "Name").AddComponent<engine::Text>();
            reputation->reputationUiGo = name->gameObject();
            box = &game.SpawnChild(panel, "Box");
            bar = &game.SpawnChild(panel, "Bar");
            // Both start hidden, so finding one of them shown later means the animation did it.
            box->SetActive(false);
            bar->SetActive(false);
            reputation->repInfoParent = box;
            reputation->progressBarParent = bar;
            auto& full = engine::RectTransform::Create(*bar, "Full");
            // The full bar is 200 wide and the fill starts at 0, so the fill's width divided by
            // 200 is the share of the bar that is filled.
            full.SetSizeDelta({200, 10});
            auto& fill = engine::RectTransform::Create(*bar, "Fill");
            fill.SetSizeDelta({0, 10});
            reputation->progressBarMaxSize = &full;
            reputation->progressBar = &fill;
        };
        Open();
    }
    float BarWidth() const { return reputation->progressBar.Get()->sizeDelta().x; }
};

}  // namespace

TEST(ReputationBrackets, EachReputationFallsInOneBracketWithTheEndsInTheOuterOnes) {
    ReputationManager r;
    r.reputationBrackets = {{0, 20, "Low"}, {20, 40, "Mid"}, {40, 60, "Upper"}, {60, 100, "Top"}};
    // A bracket includes its lower bound and excludes its upper one: 19.99 is Low and 20 is Mid.
    // The outer brackets also take what lies beyond them, so -5 is Low, and 100 and 130 are Top.
    const std::pair<float, const char*> cases[] = {{0, "Low"},  {-5, "Low"},    {19.99f, "Low"}, {20, "Mid"},
                                                   {40, "Upper"}, {59.9f, "Upper"}, {100, "Top"},   {130, "Top"}};
    for (const auto& [rep, expected] : cases) {
        const Bracket* b = r.GetBracketForRep(rep);
        ASSERT_NE(b, nullptr) << rep;
        EXPECT_EQ(b->bracketName, expected) << rep;
    }
    r.reputationBrackets = {{0, 20, "Low"}, {30, 100, "High"}};
    EXPECT_EQ(r.GetBracketForRep(25), nullptr) << "a gap has no bracket";

    // Each table breaks one rule: brackets must join without gap or overlap, run from 0 to 100 and
    // have different names.
    struct Case {
        std::vector<Bracket> table;
        const char* error;
    } const broken[] = {
        {{{0, 20, "Low"}, {30, 100, "High"}}, "gap at 20"},
        {{{0, 30, "Low"}, {20, 100, "High"}}, "overlap at 20"},
        {{{5, 100, "All"}}, "No reputation bracket starts at 0"},
        {{{0, 99, "All"}}, "No reputation bracket ends at 100"},
        {{{0, 50, "Same"}, {50, 100, "Same"}}, "named 'Same'"},
    };
    for (const auto& c : broken) {
        // The exception is caught by hand because its text is checked too: it must name the rule
        // that was broken.
        try {
            ReputationManager::CheckBrackets(c.table);
            ADD_FAILURE() << "accepted: " << c.error;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    EXPECT_NO_THROW(ReputationManager::CheckBrackets({{0, 50, "Low"}, {50, 100, "High"}}));

    // Three times the two-day number, with a ceiling of 6: 1 gives 3, 2 gives 6, and 5 gives 6
    // rather than 15.
    const std::pair<int, int> requests[] = {{0, 0}, {1, 3}, {2, 6}, {5, 6}};
    for (const auto& [perTwoDays, perWeek] : requests) {
        Bracket b;
        b.bonusRequestsPerTwoDays = perTwoDays;
        EXPECT_EQ(b.GetBonusBountiesPerWeek(), perWeek) << perTwoDays;
    }
}

TEST_F(ReputationFixture, GainsAndLossesStayWithinZeroAndAHundred) {
    using AC = AchievementUtility::AchievementCondition;
    struct Case {
        int start;
        int change;  // positive: AddReputation, else SubtractReputation
        int after;
        // The achievement needs a gain that goes past 100: 95 + 10 and 100 + 1 complete it, while
        // 95 + 5 lands exactly on 100 and does not.
        bool maxReputation;
    } const cases[] = {{95, 10, 100, true}, {95, 5, 100, false}, {100, 1, 100, true},
                       {40, -7, 33, false}, {3, -5, 0, false},   {40, 0, 40, false}};
    for (const auto& c : cases) {
        reputation->SetReputation(c.start);
        // Each case must see only the achievements it caused itself.
        achievements.completed.clear();
        // A change of 0 takes the loss path and must leave the value alone.
        if (c.change > 0) reputation->AddReputation(c.change);
        else reputation->SubtractReputation(c.change, true);
        EXPECT_EQ(reputation->reputation, c.after) << c.start << " " << c.change;
        EXPECT_EQ(achievements.completed == std::vector<AC>{AC::MaxReputation}, c.maxReputation) << c.start << " " << c.change;
        // Long enough for the animation of this change to finish before the next case sets a new
        // value.
        game.StepSeconds(12.0f);
    }
    reputation->SetReputation(40);
    reputation->SubtractReputation(7, true);
    EXPECT_EQ(reputation->reputation, 33) << "a loss is the amount's size, whatever its sign";
    // The day's total counts the amounts asked for, not what fitted under 100: 95 + 10 counts as
    // 10 although the value rose by 5. Losses are not taken off.
    EXPECT_EQ(root->GetComponentInChildren<TurnSummaryManager>()->reputationGained, 16) << "10 + 5 + 1 gained today";
}

TEST_F(ReputationFixture, AGainIntoANewBracketShowsTheBoxAfterItsLastStep) {
    reputation->SetReputation(47);
    EXPECT_EQ(name->text(), "Unheard Of");
    reputation->AddReputation(3);  // 50: "Town Talk"
    EXPECT_TRUE(bar->activeSelf());
    // Three steps, the gaps growing toward the end: 1/2/1.8 s, then 1/1/1.8 s.
    EXPECT_EQ(reputation->repLeftToIncrease, 2);
    // The gap is 1 / points left / 1.8 s: 0.28 s with two left and 0.56 s with one left. This
    // lands just after the second step.
    game.StepSeconds(0.29f);
    EXPECT_EQ(reputation->repLeftToIncrease, 1);
    game.StepSeconds(0.55f);
    EXPECT_EQ(reputation->repLeftToIncrease, 1) << "the second gap is 0.56 s";
    game.StepSeconds(0.03f);
    // Once the last step is done this returns to 0, which is how the tests recognise the end of a
    // change.
    EXPECT_EQ(reputation->maxRepToIncrease, 0) << "the last step ends the change";
    EXPECT_FALSE(box->activeSelf());
    game.StepSeconds(0.52f);
    EXPECT_TRUE(box->activeSelf()) << "0.5 s after the last step";
    EXPECT_EQ(name->text(), "Town Talk");
    game.StepSeconds(5.0f);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_FALSE(bar->activeSelf());

    reputation->AddReputation(2);  // within the bracket
    // One step at once and one after 0.56 s, so both points are on the bar by now.
    game.StepSeconds(0.6f);
    EXPECT_TRUE(bar->activeSelf());
    // 52 lies 2 points into a bracket that starts at 50 and spans 50 points, so the fill is 8 of
    // 200 wide.
    EXPECT_FLOAT_EQ(BarWidth(), 200.0f * 2 / 50);
    game.StepSeconds(3.0f);
    EXPECT_FALSE(bar->activeSelf()) << "3 s after the last step";
    EXPECT_FALSE(box->activeSelf());
}

TEST_F(ReputationFixture, ALossStepsOnePointEverySixTenthsOfASecond) {
    reputation->SetReputation(52);
    reputation->SubtractReputation(3, true);
    EXPECT_EQ(reputation->reputation, 49) << "the value drops at once; the bar follows";
    // A loss counts up from a negative number. The first of the three steps is taken at once, as
    // with a gain.
    EXPECT_EQ(reputation->repLeftToIncrease, -2);
    // Checks at 0.57 s and 0.62 s enclose the step due at 0.6 s; the one at 1.24 s comes just
    // after the last step.
    game.StepSeconds(0.57f);
    EXPECT_EQ(reputation->repLeftToIncrease, -2);
    game.StepSeconds(0.05f);
    EXPECT_EQ(reputation->repLeftToIncrease, -1);
    game.StepSeconds(0.62f);
    EXPECT_EQ(reputation->maxRepToIncrease, 0);
    game.StepSeconds(0.52f);
    EXPECT_TRUE(box->activeSelf()) << "49 is in the bracket below";
    EXPECT_EQ(name->text(), "Unheard Of");
}

// A gain capped at 100 or a loss floored at 0 moves the reputation by less than its amount: the
// bracket before the change is the one of the value before it, not of the value minus the amount.
TEST_F(ReputationFixture, ABracketChangeIsJudgedFromTheValueBeforeTheChange) {
    struct Case {
        std::vector<Bracket> table;
        // Start and end share a bracket in both rows: 97 and 100 are in "Top", 3 and 0 in
        // "Bottom".
        int start, change;
    } const cases[] = {
        {{{0, 96, "Below"}, {96, 100, "Top"}}, 97, 10},   // 100 - 10 = 90 would read as "Below"
        {{{0, 5, "Bottom"}, {5, 100, "Above"}}, 3, -5},   // 0 + 5 = 5 would read as "Above"
    };
    for (const auto& c : cases) {
        // The table is replaced before SetReputation, so the name read below already comes from
        // the new brackets.
        reputation->reputationBrackets = c.table;
        reputation->SetReputation(c.start);
        const std::string before = name->text();
        if (c.change > 0) reputation->AddReputation(c.change);
        else reputation->SubtractReputation(c.change, true);
        game.StepSeconds(12.0f);
        EXPECT_FALSE(box->activeSelf()) << c.start << " " << c.change << ": the bracket did not change";
        EXPECT_EQ(name->text(), before);
    }
}
