// What the window backend draws again: only the tiles whose pieces changed, with lone triangles
// and untextured runs cut to those tiles and textured runs drawn whole.
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"
#include "engine/render/sdl/RepaintPlan.h"

using namespace engine;

namespace {

constexpr int kW = 320, kH = 160;  // 10 x 5 tiles

void Quad(DrawList& list, float x, float y, float size, const Color& c) {
    list.AddQuad(MakeDrawVertex(x, y, c), MakeDrawVertex(x + size, y, c), MakeDrawVertex(x + size, y + size, c),
                 MakeDrawVertex(x, y + size, c));
}

DrawList Scene(float quadX, const std::shared_ptr<Texture>& picture) {
    DrawList list;
    list.AddRect({0, 0, kW, kH}, Color::black());
    // A long thin triangle across the screen, made of its own corners.
    list.AddTriangle(MakeDrawVertex(0, 10, Color::red()), MakeDrawVertex(kW, 20, Color::red()),
                     MakeDrawVertex(0, 22, Color::red()));
    Quad(list, quadX, 100, 20, Color::green());
    list.SetTexture(picture);
    Quad(list, 200, 90, 40, Color::white());
    return list;
}

std::size_t Tiles(const RepaintPlan& plan) { return plan.repaintedTiles(); }

TEST(RepaintPlan, CutsTheListAsSdlPairsItsTriangles) {
    RepaintPlan plan;
    const auto picture = Texture2D::Create(4, 4);
    const DrawList list = Scene(40, picture);
    plan.Plan(list, kW, kH, false);
    ASSERT_EQ(plan.pieces().size(), 4u);
    EXPECT_FALSE(plan.pieces()[0].triangle) << "the rectangle is a run of two";
    EXPECT_TRUE(plan.pieces()[0].clippable);
    EXPECT_TRUE(plan.pieces()[1].triangle);
    EXPECT_TRUE(plan.pieces()[2].clippable) << "an untextured run clips exactly";
    EXPECT_FALSE(plan.pieces()[3].clippable) << "a textured run may be a scaled copy";
    EXPECT_TRUE(plan.repaintingAll()) << "nothing was drawn before";

    // A lone triangle is drawn row by row, each row only where it runs.
    std::vector<RepaintPlan::Clip> clips;
    plan.ClipsFor(plan.pieces()[1], list, clips);
    ASSERT_EQ(clips.size(), 1u) << "it lies within the first row of tiles";
    EXPECT_EQ(clips[0].y, 8);
    EXPECT_EQ(clips[0].h, 24 - 8);
}

TEST(RepaintPlan, OnlyWhatChangedIsDrawnAgain) {
    RepaintPlan plan;
    const auto picture = Texture2D::Create(4, 4);
    plan.Plan(Scene(40, picture), kW, kH, false);
    plan.Plan(Scene(40, picture), kW, kH, false);
    EXPECT_FALSE(plan.repaintingAll());
    EXPECT_EQ(Tiles(plan), 0u) << "the same frame keeps every pixel";

    // The green quad moves from tile (1, 3) to tile (3, 3): both are drawn again.
    const DrawList moved = Scene(100, picture);
    plan.Plan(moved, kW, kH, false);
    EXPECT_EQ(Tiles(plan), 2u) << "its tile before and its tile after";
    std::vector<RepaintPlan::Clip> clips;
    plan.ClipsFor(plan.pieces()[0], moved, clips);
    EXPECT_EQ(clips.size(), 2u) << "the background rectangle is drawn again in those tiles only";
    EXPECT_FALSE(plan.Touches(plan.pieces()[3]));

    // New pixels in the picture change the textured quad's tiles.
    picture->SetPixel32(0, 0, Color32(1, 2, 3, 4));
    plan.Plan(moved, kW, kH, false);
    EXPECT_EQ(Tiles(plan), 6u) << "the 40-pixel quad with its margins spans 2 x 3 tiles";
    std::vector<RepaintPlan::Clip> kept;
    plan.KeptPartsOf(plan.pieces()[3], kept);
    EXPECT_TRUE(kept.empty());

    // Another size, or a plan asked to draw everything, draws everything.
    plan.Plan(moved, kW, kH + 1, false);
    EXPECT_TRUE(plan.repaintingAll());
    plan.Plan(moved, kW, kH + 1, true);
    EXPECT_TRUE(plan.repaintingAll());
}

}  // namespace
