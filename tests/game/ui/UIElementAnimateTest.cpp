/*
 * Steps an element's scale and colour animation through a headless game in eighths of a second,
 * then checks when the screen size is measured. The fixture gives the element a curve that
 * overshoots and counts the finish events. Starting an animation takes one step at once, so after
 * a start and n frames the time reached is (n + 1) / 8 s, and the expected scale is worked out
 * from the same curve at that time. Game state, current scene and screen size are static, so they
 * are set for the tests and reset afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/ui/Image.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneUtility.h"
#include "game/flow/GameStateManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/ScreenSizeUtility.h"
#include "game/ui/UIElementAnimate.h"
#include "support/LoggedErrors.h"

namespace {

// Frames of 1/8 s, so timers land exactly on the curve's keys.
struct AnimateFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;  // first: it sees every line the test logs
    engine::test::HeadlessGame game{0.125f};
    UIElementAnimate* anim = nullptr;
    engine::Image* image = nullptr;
    int finished = 0;

    void SetUp() override {
        // Set explicitly because the animation takes no steps while the game is paused, and this
        // static value could otherwise carry over from elsewhere.
        GameStateManager::gameState = GameStateManager::GameState::Gameplay;
        auto& o = game.Spawn("Element");
        image = &o.AddComponent<engine::Image>();
        image->color = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
        anim = &o.AddComponent<UIElementAnimate>();
        // Rises to 1.5 half way, settles on 1 at the end: an overshoot in the middle.
        anim->curve = engine::AnimationCurve{{0.0f, 0.0f, 3.0f, 3.0f}, {0.5f, 1.5f, 0.0f, 0.0f}, {1.0f, 1.0f, -1.0f, -1.0f}};
        anim->animateScale = true;
        anim->finalSize = {3.0f, 3.0f, 3.0f};
        anim->onAnimationFinished.AddListener([this] { ++finished; });
    }
    void TearDown() override {
        loggedErrors.Verify();
        GameStateManager::ResetForTests();
    }
    float Scale() const { return anim->transform()->localScale().x; }
    // The scale runs from 1 to the final size 3, so a curve value v gives 1 + 2v. It is not
    // limited at the end: v = 1.5 gives 4.
    float Expected(float t) const { return 1.0f + 2.0f * anim->curve.Evaluate(t); }
};

}  // namespace

TEST_F(AnimateFixture, PlaysForwardAndBackwardAlongItsCurve) {
    game.Start();
    game.Step();
    anim->StartAnimation();
    EXPECT_FLOAT_EQ(Scale(), Expected(0.125f)) << "one step at once";
    // The start has already taken one step, so three frames reach 0.5 s and four more reach the
    // end at 1.0 s.
    game.Step(3);
    EXPECT_FLOAT_EQ(Scale(), Expected(0.5f));
    EXPECT_FLOAT_EQ(Scale(), 4.0f) << "scale follows the overshoot";
    game.Step(4);
    EXPECT_FALSE(anim->animating);
    EXPECT_FLOAT_EQ(Scale(), 3.0f) << "ends on the last key's value";
    EXPECT_EQ(finished, 1);
    game.Step(3);
    EXPECT_FLOAT_EQ(Scale(), 3.0f);

    anim->StartReverseAnimation();
    // The reverse run also steps at once, from 1.0 to 0.875 s. Seven further frames bring it to 0,
    // where it stops and fires the finish event a second time.
    EXPECT_FLOAT_EQ(Scale(), Expected(0.875f)) << "backwards from the end";
    game.Step(3);
    EXPECT_FLOAT_EQ(Scale(), Expected(0.5f));
    game.Step(3);
    EXPECT_FLOAT_EQ(Scale(), Expected(0.125f));
    EXPECT_TRUE(anim->animating);
    game.Step();
    EXPECT_FALSE(anim->animating);
    EXPECT_EQ(Scale(), 1.0f) << "back at the start value exactly";
    EXPECT_EQ(finished, 2);
}

TEST_F(AnimateFixture, ColourHoldsInsideItsEndsAndAColourOnlyFinishLeavesScaleAlone) {
    anim->animateScale = false;
    anim->animateColour = true;
    anim->finalColour = engine::Color(1.0f, 0.5f, 0.0f, 1.0f);
    game.Start();
    game.Step();
    // A scale that is neither the start value 1 nor the final 3, so any write to it by the colour
    // animation or its finish would show.
    anim->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    anim->StartAnimation();
    // Without a limit, green would be 0.5 x 1.5 = 0.75 here; it has to stay at its final 0.5.
    game.Step(3);  // v = 1.5
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);
    EXPECT_FLOAT_EQ(image->color.g, 0.5f);
    game.Step(4);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);
    EXPECT_EQ(Scale(), 2.0f);
}

TEST_F(AnimateFixture, NoStepsWhileTheGameIsPausedUnlessAskedTo) {
    game.Start();
    game.Step();
    anim->StartAnimation();
    GameStateManager::gameState = GameStateManager::GameState::Paused;
    // Four paused frames leave the time at 0.125 s. With animateOnPause set the game is still
    // paused, yet one frame moves it on to 0.25 s.
    game.Step(4);
    EXPECT_FLOAT_EQ(Scale(), Expected(0.125f));
    anim->animateOnPause = true;
    game.Step();
    EXPECT_FLOAT_EQ(Scale(), Expected(0.25f));
}

TEST_F(AnimateFixture, AnimateOnEnableTakesTwoStepsInTheEnableFrame) {
    anim->animateOnEnable = true;
    game.Start();
    game.Step();
    anim->gameObject()->SetActive(false);
    anim->gameObject()->SetActive(true);
    // No frame runs between the enable and this check, so both steps, 2 x 0.125 s, were taken
    // inside SetActive().
    EXPECT_FLOAT_EQ(Scale(), Expected(0.25f));
}

TEST_F(AnimateFixture, DisableOnEndOnlyWhenAStepPassesTheEnd) {
    // Time advances in eighths. A curve 1.0 s long is met exactly at the end and the object stays
    // active; one of 0.95 s is passed by the step from 0.875 to 1.0, and the object is switched
    // off.
    const std::pair<float, bool> cases[] = {{1.0f, true}, {0.95f, false}};
    anim->disableOnEnd = true;
    game.Start();
    for (const auto& [length, stillActive] : cases) {
        anim->gameObject()->SetActive(true);
        anim->curve = engine::AnimationCurve::Linear(0.0f, 0.0f, length, 1.0f);
        game.Step();
        anim->StartAnimation();
        game.Step(8);
        EXPECT_FALSE(anim->animating) << length;
        EXPECT_EQ(anim->gameObject()->activeSelf(), stillActive) << length;
    }
}

TEST_F(AnimateFixture, ALoopingAnimationRunsPastItsLength) {
    anim->curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    anim->curve.SetPostWrapMode(engine::WrapMode::Loop);
    game.Start();
    game.Step();
    anim->StartAnimation();
    game.Step(10);  // 1.375 s in, wrapped to 0.375
    EXPECT_TRUE(anim->animating);
    EXPECT_FLOAT_EQ(Scale(), 1.75f);
    // Stopping freezes the scale where it is; going back to the start value takes the separate
    // ResetState().
    anim->StopAnimation();
    game.Step();
    EXPECT_FLOAT_EQ(Scale(), 1.75f);
    anim->ResetState();
    EXPECT_EQ(Scale(), 1.0f);
}

TEST(ScreenSizeUtility, MeasuresOnFirstUseExceptInTheLogosScene) {
    engine::test::HeadlessGame game;
    engine::Screen::EngineSetSize(1280, 720);
    auto& managers = game.Spawn("Managers");
    auto& cursor = managers.AddComponent<CursorManager>();
    game.SpawnChild(managers, "Registry").AddComponent<ManagerUtility>();
    auto& camera = game.Spawn("Camera").AddComponent<engine::Camera>();
    game.Start();
    cursor.currentCamera = &camera;

    ScreenSizeUtility::ResetForTests();
    SceneUtility::currentScene = SceneUtility::Scene::OpeningLogos;
    // In this scene the size stays 0, and that 0 is not kept as a measurement: the next call, in
    // another scene, measures the real screen.
    EXPECT_EQ(ScreenSizeUtility::GetScreenSize().x, 0.0f);
    SceneUtility::currentScene = SceneUtility::Scene::ZedoRoda;
    EXPECT_EQ(ScreenSizeUtility::GetScreenSize().x, 1280.0f);
    EXPECT_EQ(ScreenSizeUtility::GetScreenSize().y, 720.0f);

    ScreenSizeUtility::ResetForTests();
    SceneUtility::currentScene.reset();
    ManagerUtility::staticManagers.clear();
}
