/*
 * Checks that drawing in bands gives the same bytes as drawing one by one. Two buffers start from
 * the same random bytes; each triangle or copied rectangle goes into one at once and is queued for
 * the other, which is then filled by a single run. The buffers carry over from round to round, so
 * a later round also draws over what earlier rounds left.
 */
#include "engine/render/sdl/BandedDraw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// Overlapping see-through triangles, textured and not, and rectangles copied in from a kept
// copy, whose order shows in every pixel they share: drawn in bands on helper threads they give
// the pixels of drawing them one by one.
TEST(BandedDraw, GivesThePixelsOfDrawingEachTriangleInTurn) {
    constexpr int kW = 211, kH = 301;
    // The fixed seed repeats the same sequence of numbers on each run, so a failing scene comes
    // back.
    std::mt19937 random(5);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto texture = Texture2D::Create(7, 5);
    std::vector<Color32> texels(7 * 5);
    for (auto& t : texels)
        t = Color32(static_cast<std::uint8_t>(below(256)), static_cast<std::uint8_t>(below(256)),
                    static_cast<std::uint8_t>(below(256)), static_cast<std::uint8_t>(below(3) == 0 ? 0 : below(256)));
    ASSERT_TRUE(texture->SetPixels32(texels));
    const TexelSpans spans = TexelSpans::Of(*texture);

    std::vector<std::uint8_t> start(static_cast<std::size_t>(kW) * kH * 4);
    for (auto& b : start) b = static_cast<std::uint8_t>(below(256));
    std::vector<std::uint8_t> inTurn = start, banded = start;
    const PixelImage one{inTurn.data(), kW * 4, kW, kH}, other{banded.data(), kW * 4, kW, kH};

    std::vector<std::uint8_t> kept(start.size());
    for (auto& b : kept) b = static_cast<std::uint8_t>(below(256));
    BandedDraw draw(3);
    int queued = 0;
    for (int round = 0; round < 3; ++round) {  // the helpers are used again after a run
        for (int i = 0; i < 60; ++i) {
            if (i == 30) {  // a kept rectangle put back between the triangles
                // The halves keep the rectangle inside the picture: x is at most 104 and w at most
                // 105, so x + w reaches 209 of 211 columns.
                const PixelRect rect{below(kW / 2), below(kH / 2), 1 + below(kW / 2), 1 + below(kH / 2)};
                for (int y = rect.y; y < rect.y + rect.h; ++y)
                    std::memcpy(&inTurn[static_cast<std::size_t>(y * kW + rect.x) * 4],
                                &kept[static_cast<std::size_t>(y * kW + rect.x) * 4], static_cast<std::size_t>(rect.w) * 4);
                draw.AddCopy(kept.data(), banded.data(), rect);
            }
            DrawVertex v[3];
            const auto a = static_cast<std::uint8_t>(below(256));
            for (auto& corner : v) {
                // Corners run from -20 to 230 across a picture 211 wide, so some triangles hang
                // over its edges.
                corner = MakeDrawVertex(static_cast<float>(below(kW + 40) - 20), static_cast<float>(below(kH + 40) - 20),
                                        Color(1, 1, 1, 1), static_cast<float>(below(100)) / 99.0f,
                                        static_cast<float>(below(100)) / 99.0f);
                corner.a = a;
            }
            SoftwareTriangle triangle;
            const bool ready = i % 3 == 0 ? triangle.PrepareBlended(v[0], v[1], v[2])
                                          : triangle.Prepare(*texture, v[0], v[1], v[2], &spans);
            if (!ready) continue;
            // A random clip may be empty or reach past the picture, for instance x 200 with width
            // 200.
            const PixelRect clip = i % 4 == 0 ? PixelRect{below(kW), below(kH), below(kW), below(kH)}
                                              : PixelRect{0, 0, kW, kH};
            triangle.Draw(one, clip);
            draw.Add(triangle, clip);
            ++queued;
        }
        draw.Run(other);
        EXPECT_TRUE(draw.empty());
        ASSERT_EQ(banded, inTurn) << "round " << round;
    }
    // Of 180 tries more than 100 must have been queued, or equal buffers would prove little.
    EXPECT_GT(queued, 100);
    EXPECT_NE(inTurn, start);
}

}  // namespace
}  // namespace engine
