#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/testing/HeadlessGame.h"
#include "qblib/Log/Debug.h"

namespace {
std::vector<engine::LineRenderer*> Lines() { return engine::GameObject::FindObjectsOfType<engine::LineRenderer>(true); }
}  // namespace

TEST(DebugDrawing, LinesAndRaysAreDrawnForTheirDurationAndAtLeastTheFrameTheyWereAskedFor) {
    engine::test::HeadlessGame game{0.1f};
    game.Start();
    QB_DEV_LOG(Debug::DrawLine, engine::Vector3{0, 0, 0}, engine::Vector3{1, 2, 3}, engine::Color(1, 0, 0, 1));
    QB_DEV_LOG(Debug::DrawRay, engine::Vector3{1, 1, 1}, engine::Vector3{0, 2, 0}, engine::Color(0, 1, 0, 1), 0.45f);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->GetPosition(1).z, 3.0f);
    EXPECT_EQ(lines[0]->startColor.r, 1.0f);
    EXPECT_EQ(lines[1]->GetPosition(1).y, 3.0f);  // the ray ends at start + dir

    game.Step();  // the frame the lines were asked for: both drawn
    EXPECT_EQ(Lines().size(), 2u);
    game.Step();  // a line of no duration lasts one frame
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]->startColor.g, 1.0f);
    game.Step(4);
    EXPECT_TRUE(Lines().empty());
}
