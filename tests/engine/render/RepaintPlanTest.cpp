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

// What cannot be seen is not drawn again: a change behind an opaque rectangle that covers its
// tiles, or to a piece with no alpha at any corner, leaves every tile as it was.
TEST(RepaintPlan, ChangesNoOneCanSeeDrawNothing) {
    struct Case {
        const char* what;
        Color moving;
        bool coveredInFront;
    } const cases[] = {
        {"behind an opaque rectangle", Color::green(), true},
        {"without any alpha", Color(0, 1, 0, 0), false},
        {"in plain view", Color::green(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto scene = [&](float x) {
            DrawList list;
            list.AddRect({0, 0, kW, kH}, Color::black());
            Quad(list, x, 100, 20, c.moving);
            if (c.coveredInFront) list.AddRect({0, 90, kW, 70}, Color::red());
            return list;
        };
        RepaintPlan plan;
        plan.Plan(scene(40), kW, kH, false);
        plan.Plan(scene(100), kW, kH, false);
        EXPECT_EQ(Tiles(plan), c.coveredInFront || c.moving.a == 0 ? 0u : 2u);
    }
}

// Two textured triangles SDL does not take for an upright rectangle (it finds no bottom-right
// corner in the second one) are drawn as triangles: they clip like any lone triangle.
TEST(RepaintPlan, TexturedTrianglesSdlDoesNotPairClipExactly) {
    const auto picture = Texture2D::Create(4, 4);
    DrawList list;
    list.SetTexture(picture);
    const Color w = Color::white();
    // Corners from the bottom left, as the canvas lays them out: the second triangle holds the
    // bottom-left, top-right and top-left corners.
    list.AddQuad(MakeDrawVertex(200, 130, w, 0, 1), MakeDrawVertex(240, 130, w, 1, 1), MakeDrawVertex(240, 90, w, 1, 0),
                 MakeDrawVertex(200, 90, w, 0, 0));
    RepaintPlan plan;
    plan.Plan(list, kW, kH, false);
    ASSERT_EQ(plan.pieces().size(), 1u);
    EXPECT_TRUE(plan.pieces()[0].clippable);
    EXPECT_TRUE(plan.pieces()[0].pair);
}

// With a kept background, a tile drawn again whose first pieces are as they were is copied in
// from the background and drawn from the first piece that changed.
TEST(RepaintPlan, TilesDrawnAgainStartFromTheirKeptBackground) {
    const auto picture = Texture2D::Create(4, 4);
    const DrawList left = Scene(40, picture), right = Scene(100, picture);
    RepaintPlan plan;
    plan.Plan(left, kW, kH, false, true);
    plan.Plan(left, kW, kH, false, true);
    EXPECT_TRUE(plan.captures().empty()) << "nothing drawn again, nothing kept";

    // The green quad moves: the tiles it leaves and enters keep what comes before it there (the
    // black rectangle), the one before it is drawn, the other at the end.
    plan.Plan(right, kW, kH, false, true);
    EXPECT_EQ(Tiles(plan), 2u);
    EXPECT_TRUE(plan.RestoreArea().empty()) << "no background kept yet";
    ASSERT_EQ(plan.captures().size(), 2u);
    EXPECT_EQ(plan.captures()[0].beforePiece, 2u) << "before the green quad";

    // It moves on: the tile it leaves and the one it enters start from their backgrounds.
    plan.Plan(left, kW, kH, false, true);
    EXPECT_EQ(Tiles(plan), 2u);
    EXPECT_EQ(plan.RestoreArea().size(), 2u);
    std::vector<RepaintPlan::Clip> clips;
    plan.ClipsFor(plan.pieces()[0], left, clips);
    EXPECT_TRUE(clips.empty()) << "the black rectangle comes from the background";
    EXPECT_TRUE(plan.Touches(plan.pieces()[2]));
}

}  // namespace
