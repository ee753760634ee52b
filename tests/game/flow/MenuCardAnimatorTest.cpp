/*
 * Steps a menu card's animator through a click, a hover and a controller press, and checks its
 * state, its timers and the pose it gives its parent object. The fixture builds the scene in SetUp
 * and leaves Begin() to each test, so curves and flags are in place before the first frame.
 * Expected frame counts are exact, so changing the step length or a curve changes those numbers
 * too.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/input/ControllerActions.h"
#include "engine/physics/BoxCollider.h"
#include "game/flow/MenuCardAnimator.h"
#include "tests/game/ui/UiSceneFixture.h"

namespace {

using State = MenuCardAnimator::MenuCardState;

// The title card alone, stepped at 1/64 s a frame (so the timers add up exactly): a rise and a
// flip of 1.25 s each.
struct CardFixture : UiSceneFixture {
    // 1/64 is a power of two, so 64 additions give exactly 1.0f and the timer checks can use
    // EXPECT_EQ.
    CardFixture() : UiSceneFixture(1.0f / 64.0f) {}
    engine::GameObject* parent = nullptr;
    MenuCardAnimator* card = nullptr;

    void SetUp() override {
        UiSceneFixture::SetUp();
        parent = &game.Spawn("CardParent");
        parent->transform()->SetLocalPosition({0, 0, 0});
        auto& collider = game.SpawnChild(*parent, "Card");
        collider.AddComponent<engine::BoxCollider>();
        card = &collider.AddComponent<MenuCardAnimator>();
        card->riseAmount = 2.0f;
        card->riseCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.25f, 1.0f);
        card->flipCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.25f, 1.0f);
        card->worldColliderSelection = true;
    }
    // Steps until the state changes; the number of frames it took.
    int FramesInState() {
        const State now = card->CurrentState();
        int frames = 0;
        // The cap of 1000 frames ends the loop when the state is stuck, and the count then fails
        // the caller's comparison instead of hanging the run.
        while (card->CurrentState() == now && frames < 1000) {
            game.Step();
            ++frames;
        }
        return frames;
    }
};

}  // namespace

TEST_F(CardFixture, ClickedItRisesFlipsAndLowersOnFixedTimesAndEndsTurnedOver) {
    Begin();
    game.Step(10);
    EXPECT_EQ(card->CurrentState(), State::Rising);
    EXPECT_EQ(card->RiseTimer(), 0.0f) << "nothing moves before the card is clicked or hovered";
    card->HandleSelection();
    EXPECT_FALSE(card->GetComponent<engine::BoxCollider>()->enabled()) << "its click area is off once clicked";
    // 0.8 x 1.25 s is 1.0 s, or 64 frames.
    EXPECT_EQ(FramesInState(), 64) << "rising until 0.8 of the rise";
    EXPECT_EQ(card->CurrentState(), State::Flipping);
    EXPECT_EQ(card->RiseTimer(), 1.0f);
    // 0.6 x 1.25 s is 0.75 s, or 48 frames. The rise has 0.25 s left, 16 frames, so it reaches
    // 1.25 before this phase ends.
    EXPECT_EQ(FramesInState(), 48) << "flipping until 0.6 of the flip";
    EXPECT_EQ(card->RiseTimer(), 1.25f) << "the rise keeps growing while flipping, up to its end";
    EXPECT_EQ(FramesInState(), 80) << "lowering as long as the rise took";
    EXPECT_EQ(card->CurrentState(), State::Stationary);
    EXPECT_EQ(card->RiseTimer(), 0.0f);
    EXPECT_EQ(card->FlipTimer(), 1.25f);
    const engine::Vector3 turned = parent->transform()->localEulerAngles();
    const engine::Vector3 settled = parent->transform()->localPosition();
    game.Step(30);
    EXPECT_EQ(parent->transform()->localPosition(), settled) << "stationary: nothing moves any more";
    EXPECT_EQ(parent->transform()->localEulerAngles(), turned);
    EXPECT_LT(settled.y, 0.25f) << "back down near the table (the last tenth-a-frame steps stop with it)";
    EXPECT_GT(parent->transform()->up().y, -1.01f);
    EXPECT_LT(parent->transform()->up().y, -0.95f) << "face down: its back, with the buttons, faces up";
}

TEST_F(CardFixture, HoveringLiftsItALittleAndLeavingLetsItDownWhileAControllerFlipsItAtOnce) {
    Begin();
    card->StartFocus();
    // 40 frames are 0.625 s, more than the 0.375 s (24 frames) a hover needs, so the timer has to
    // stop at its limit.
    game.Step(40);
    EXPECT_EQ(card->RiseTimer(), 1.25f * 0.3f) << "a hover rises to 0.3 of the rise";
    EXPECT_EQ(card->CurrentState(), State::Rising);
    EXPECT_GT(parent->transform()->localPosition().y, 0.1f);
    card->EndFocus();
    game.Step(40);
    EXPECT_EQ(card->RiseTimer(), 0.0f);
    EXPECT_FALSE(card->Clicked());

    game.input().ConnectController();
    game.input().SetButton(engine::ActionButton::SelectButton, true);
    game.Step(2);
    game.input().SetButton(engine::ActionButton::SelectButton, false);
    game.Step(2);
    EXPECT_TRUE(card->Clicked()) << "with a controller the card counts as clicked";
    EXPECT_FALSE(card->worldColliderSelection);
    // 70 frames pass the 64 of rising but stay short of the 112 that rising and flipping take
    // together.
    game.Step(70);
    EXPECT_EQ(card->CurrentState(), State::Flipping);
}
