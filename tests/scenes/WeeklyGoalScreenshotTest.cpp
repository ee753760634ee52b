// The weekly goal's offer screen and room panel, the evening's rank reveal and the tax display
// of the real shop, drawn offscreen at 1280 x 720.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "DrawnShopScene.h"
#include "ShopSceneFixture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/ui/Image.h"
#include "game/cards/InventoryManager.h"
#include "game/events/GoalManager.h"
#include "game/events/WeeklyGoalCreator.h"
#include "game/flow/TurnSummaryManager.h"
#include "game/shop/RankingManager.h"
#include "game/shop/TaxManager.h"
#include "game/ui/UIStateManager.h"
#include "support/TestOutput.h"

namespace {

using State = UIStateManager::UIStateType;

// The harder mode's shop, drawn: it has tax.
struct GoalScreensFixture : DrawnShopScene<ShopSceneFixture> {
    void BeforeLoad() override { SceneCommunicatorUtility::vuriVaZuzezEnabled = true; }
};

}  // namespace

TEST_F(GoalScreensFixture, TheOffersTheGoalPanelTheRankRevealAndTheTaxAreDrawn) {
    auto* creator = Get<WeeklyGoalCreator>();
    creator->CreateSeasonGoals();
    Get<UIStateManager>()->SwitchState(State::SelectSeasonGoalState);
    game.StepSeconds(0.5f);
    Shoot("weekly_goal_offers.png");

    // Picked, a third of the way there, with a streak of three; tax owed and due tomorrow.
    auto goal = creator->potentialSeasonGoals[0];
    goal->currentStreak = 3;
    creator->SelectGoal(0);
    goal->goalProgress = goal->goalAmount / engine::Decimal(3);
    Get<GoalManager>()->RenderGoalProgress(true);
    auto* tax = Get<TaxManager>();
    tax->currentTaxPeriod->amount = engine::Decimal::Parse("3.45");
    tax->currentTaxPeriod->turnDue = Get<GameTurnManager>()->currentTurn + 1;
    tax->UpdateUi();
    tax->CheckForTaxTomorrowIndicator();
    Get<UIStateManager>()->SwitchState(State::RoomState);
    game.StepSeconds(4.0f);
    EXPECT_FALSE(Get<GoalManager>()->CurrentlyAnimating());
    Shoot("weekly_goal_panel_and_tax.png");

    // The reward-claim screen with the goal's booster.
    Get<GoalManager>()->SetBoosterUIForCollection(goal->boosterReward);
    Get<UIStateManager>()->SwitchState(State::SelectDecorationState);
    game.StepSeconds(0.5f);
    Shoot("weekly_goal_reward.png");

    // The due day's collection notice.
    Get<UIStateManager>()->SwitchState(State::RoomState);
    tax->currentTaxPeriod->turnDue = Get<GameTurnManager>()->currentTurn;
    tax->UpdateUiAndCheckForDue();
    game.StepSeconds(TaxManager::chargeDelay + 0.5f);
    EXPECT_TRUE(tax->taxTimeUiParent->activeSelf());
    Shoot("tax_collection.png");
    game.StepSeconds(3.0f);

    // The evening's reveal of a good day.
    auto* ranking = Get<RankingManager>();
    ranking->AddToRank(RankingManager::RankingMeasureType::ReputationGained, engine::Decimal(22));
    ranking->AddToRank(RankingManager::RankingMeasureType::RequestsFilled, engine::Decimal(1));
    ranking->AddToRank(RankingManager::RankingMeasureType::CustomersUnserved, engine::Decimal(2));
    ranking->currentPassingRankStreak = 2;
    ranking->longestPassingRankStreak = 2;
    auto* summary = Get<TurnSummaryManager>();
    Get<UIStateManager>()->SwitchState(State::ShopExteriorState);
    for (int i = 0; i < 400 && !summary->nextButton->activeSelf(); ++i) game.Step();
    ASSERT_TRUE(summary->nextButton->activeSelf());
    game.StepSeconds(1.5f);
    EXPECT_TRUE(ranking->rankLetter->gameObject()->activeInHierarchy());
    Shoot("daily_rank_reveal.png");
}
