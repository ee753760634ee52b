#include <gtest/gtest.h>

#include "ShopSceneFixture.h"
#include "game/core/ClockAnimator.h"
#include "game/ui/UIStateManager.h"

using TS = GameTurnManager::TurnState;
using GS = GameStateManager::GameState;

TEST_F(ShopSceneFixture, ANewGameBootsIntoTheFirstMorning) {
    LoadShop(0, false);
    EXPECT_EQ(SceneUtility::currentScene, SceneUtility::Scene::ZedoRoda);
    EXPECT_EQ(GameStateManager::gameState, GS::Gameplay);
    auto* turns = Get<GameTurnManager>();
    EXPECT_EQ(turns->currentTurn, 1);
    EXPECT_EQ(turns->turnState, TS::Morning);
    EXPECT_TRUE(turns->pauseTimeForTutorial);
    EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), UIStateManager::UIStateType::MorningShopExteriorState);
}
