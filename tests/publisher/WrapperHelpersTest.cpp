#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/ui/CanvasGroup.h"
#include "publisher/UIFader.h"
#include "publisher/UIObjectMover.h"

namespace {

TEST(WrapperHelpers, AFaderStepsItsOpacityBeforeItDrawsEachFrame) {
    engine::test::HeadlessGame game(0.2f);
    auto& panel = game.Spawn("Panel");
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    auto& fader = panel.AddComponent<UIFader>();
    fader._canvasGroup = &group;
    fader._fadeInDuration = 0.5f;  // frames of 0.4 of the duration
    panel.SetActive(false);
    game.Start();
    panel.SetActive(true);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        game.Step();
        seen.push_back(group.alpha);
    }
    EXPECT_NEAR(seen[0], 0.4f, 1e-5f);
    EXPECT_NEAR(seen[1], 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(seen[2], 1.0f);
    EXPECT_FLOAT_EQ(seen[3], 1.0f);
    panel.SetActive(false);
    panel.SetActive(true);  // each showing fades from nothing again: its first step is at once
    EXPECT_NEAR(group.alpha, 0.4f, 1e-5f);
}

TEST(WrapperHelpers, AMoverEasesOutAndEndsExactlyAtItsEnd) {
    engine::test::HeadlessGame game(0.01f);
    auto& element = game.Spawn("Element");
    auto& mover = element.AddComponent<UIObjectMover>();
    mover._startPoint = {0, 0, 0};
    mover._endPoint = {100, 0, 0};
    element.SetActive(false);
    game.Start();
    element.SetActive(true);
    game.Step();
    EXPECT_FLOAT_EQ(element.transform()->localPosition().x, 0.0f);  // the first frame shows the start
    game.StepSeconds(0.27f);
    EXPECT_NEAR(element.transform()->localPosition().x, 25.0f, 1.5f);
    game.StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(element.transform()->localPosition().x, 100.0f);
}

}  // namespace
