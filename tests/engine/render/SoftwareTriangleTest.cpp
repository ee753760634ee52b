// The window backend's own triangles give SDL's software renderer's pixels exactly: random
// triangles of every winding, size and position, through random clip rectangles, over a random
// background, drawn by SDL and by SoftwareTriangle, compared byte for byte.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"
#include "engine/render/sdl/SoftwareTriangle.h"

using namespace engine;

namespace {

// The size of SDL's surface, of the buffer compared with it and of the unclipped rectangle. Random
// centres and clips are drawn from these two numbers as well, so changing one changes the whole
// random sequence.
constexpr int kW = 97, kH = 61;

// SDL's side of a comparison: a surface in memory and a software renderer drawing into it. The
// members are initialised in the order they are declared, so the surface must stay above the
// renderer that takes it.
struct SdlSurface {
    // RGBA32 puts red, green, blue and alpha in that byte order in memory on any platform, so a
    // byte offset modulo 4 names the channel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~SdlSurface() {
        // The renderer goes first because it draws into the surface. Either pointer may be null if
        // its creation failed.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    PixelImage Image() const {
        return {static_cast<std::uint8_t*>(surface->pixels), surface->pitch, surface->w, surface->h};
    }
};

// The texture as the backend uploads it: the top row first.
SDL_Texture* Upload(SDL_Renderer* renderer, const Texture2D& t) {
    SDL_Texture* tex =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
    // SDL_RenderGeometry takes the blend mode from the texture when it is given one. The
    // renderer's own draw blend mode counts for untextured triangles.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    std::vector<Color32> rows(t.pixels().size());
    // Turns the rows over: with 9 rows, row 0 of the upload is row 8 of the texture and row 8 is
    // row 0. The factor 4 is the bytes of one texel.
    for (int y = 0; y < t.height(); ++y)
        std::memcpy(&rows[static_cast<std::size_t>(y * t.width())],
                    &t.pixels()[static_cast<std::size_t>((t.height() - 1 - y) * t.width())],
                    static_cast<std::size_t>(t.width()) * 4);
    // SDL copies the texels during this call, so the local rows may go when the function returns.
    SDL_UpdateTexture(tex, nullptr, rows.data(), t.width() * 4);
    return tex;
}

}  // namespace

// Each round fills SDL's surface with random bytes, copies them to a plain buffer, draws one
// triangle into both and compares every byte, so a pixel wrongly left alone shows as well as one
// wrongly drawn.
TEST(SoftwareTriangle, DrawsTheSamePixelsAsSdlsSoftwareRenderer) {
    // The corners are handed to SDL through a reinterpret_cast, so both structs need the same
    // layout. This compares their sizes; the order of the fields has to be kept in step by hand.
    static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
    // A fixed seed repeats the same triangles on every run with the same standard library. One
    // more or one fewer draw anywhere shifts all that follow.
    std::mt19937 random(17);
    // Gives 0 to n - 1; n must be above zero, as it is the divisor.
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto between = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };

    // Texels of every kind: see-through, half, opaque; then a figure's frame: see-through
    // margins, rows with nothing and gaps inside, which the spans of its rows leave out.
    for (const bool figure : {false, true}) {
        SCOPED_TRACE(figure ? "a figure with see-through margins" : "texels of every kind");
        auto texture = Texture2D::Create(13, 9);
        std::vector<Color32> texels(13 * 9);
        for (std::size_t k = 0; k < texels.size(); ++k) {
            auto& t = texels[k];
            // A third of the texels get alpha 0, a third 255 and the rest a random alpha, which
            // may be either end too.
            const int kind = below(3);
            t = Color32(static_cast<std::uint8_t>(below(256)), static_cast<std::uint8_t>(below(256)),
                        static_cast<std::uint8_t>(below(256)),
                        static_cast<std::uint8_t>(kind == 0   ? 0
                                                  : kind == 1 ? 255
                                                              : below(256)));
            const int x = static_cast<int>(k % 13), y = static_cast<int>(k / 13);
            // Clears rows 0 and 4 and a margin that varies by row. Row 1 can keep x 3 to 8, since
            // 2 + 1 % 3 is 3 and 9 - 1 % 2 is 8; row 2 can keep 4 to 9. Cleared texels keep their
            // random colour.
            if (figure && (y == 0 || y == 4 || x < 2 + y % 3 || x > 9 - y % 2)) t.a = 0;
        }
        ASSERT_TRUE(texture->SetPixels32(texels));
        const TexelSpans spans = TexelSpans::Of(*texture);
        if (figure) {
            // An empty row is told by its first texel lying after its last. The rows count as in
            // the texture itself, not as in the turned upload: row 0 is the one cleared above.
            EXPECT_GT(spans.first[0], spans.last[0]) << "a row with nothing";
            EXPECT_GE(spans.first[1], 2);
            EXPECT_LE(spans.last[1], 9);
        }
        SdlSurface sdl;
        ASSERT_TRUE(sdl.renderer) << SDL_GetError();
        SDL_Texture* tex = Upload(sdl.renderer, *texture);
        ASSERT_TRUE(tex) << SDL_GetError();
        // It uses the surface's pitch, so one byte offset means the same pixel and channel in
        // both.
        std::vector<std::uint8_t> ours(static_cast<std::size_t>(sdl.surface->pitch) * kH);

        int drawn = 0, declined = 0;
        for (int i = 0; i < 600; ++i) {
            SCOPED_TRACE(i);
            // The background, the same in both.
            auto* pixels = static_cast<std::uint8_t*>(sdl.surface->pixels);
            // Random bytes fill the alpha channel too, so what is done to the destination's alpha
            // is compared as well.
            for (std::size_t p = 0; p < ours.size(); ++p) pixels[p] = static_cast<std::uint8_t>(below(256));
            std::memcpy(ours.data(), pixels, ours.size());

            DrawVertex v[3];
            const std::uint8_t r = static_cast<std::uint8_t>(below(256)), g = static_cast<std::uint8_t>(below(256)),
                               b = static_cast<std::uint8_t>(below(256)), a = static_cast<std::uint8_t>(below(256));
            const int colour = below(4);                     // white, opaque, translucent, white translucent
            const float spread = i % 5 == 0 ? 3.0f : 60.0f;  // thin slivers too
            // Centres lie up to 20 pixels off each side. A small triangle may then miss the
            // surface entirely, and both sides must leave the background as it was.
            const float cx = between(-20, kW + 20), cy = between(-20, kH + 20);
            for (auto& corner : v) {
                corner.x = cx + between(-spread, spread);
                corner.y = cy + between(-spread, spread);
                // One time in six the coordinate is exactly 0 or 1, the ends of the texture; the
                // random range would hardly ever give 1 itself.
                corner.u = below(6) == 0 ? static_cast<float>(below(2)) : between(0, 1);
                corner.v = below(6) == 0 ? static_cast<float>(below(2)) : between(0, 1);
                // All three corners get the same colour, since Prepare turns down corners that
                // differ.
                const bool white = colour == 0 || colour == 3;
                corner.r = white ? 255 : r;
                corner.g = white ? 255 : g;
                corner.b = white ? 255 : b;
                corner.a = colour >= 2 ? a : 255;
            }
            PixelRect clip{0, 0, kW, kH};
            // Half the rounds clip. The left edge runs from -10 to 86 and the width from 0 to 96,
            // so a clip may start off the surface, run past its far side or be empty.
            if (below(2)) clip = {below(kW) - 10, below(kH) - 10, below(kW), below(kH)};

            const SDL_Rect sdlClip{clip.x, clip.y, clip.w, clip.h};
            // The renderer keeps its clip between rounds, so it is set every time, also when it is
            // the whole surface.
            SDL_RenderSetClipRect(sdl.renderer, &sdlClip);
            SDL_RenderGeometry(sdl.renderer, tex, reinterpret_cast<const SDL_Vertex*>(v), 3, nullptr, 0);
            // SDL may queue its drawing. Without the flush the comparison could read the bare
            // background, and the triangle could land on the next round's.
            SDL_RenderFlush(sdl.renderer);

            SoftwareTriangle triangle;
            if (!triangle.Prepare(*texture, v[0], v[1], v[2], &spans)) {
                ++declined;  // SDL's to draw: nothing to compare
                // SDL has already drawn this triangle, but the next round overwrites both images.
                continue;
            }
            ++drawn;
            triangle.Draw({ours.data(), sdl.surface->pitch, kW, kH}, clip);
            std::size_t differing = 0, first = 0;
            // Counts every differing byte and remembers the offset of the first, for the message
            // below. With a pitch of 388, offset 800 is x 6, y 2.
            for (std::size_t p = 0; p < ours.size(); ++p)
                if (ours[p] != pixels[p] && differing++ == 0) first = p;
            ASSERT_EQ(differing, 0u) << "first at x " << (first % static_cast<std::size_t>(sdl.surface->pitch)) / 4
                                     << " y " << first / static_cast<std::size_t>(sdl.surface->pitch);
        }
        // Keeps the test from passing because nearly everything was declined and so not compared.
        EXPECT_GT(drawn, 500) << "declined " << declined;
        // The texture belongs to the renderer, so it goes before sdl does at the end of this pass.
        SDL_DestroyTexture(tex);
    }
}

// An untextured triangle of one opaque colour: the colour as it is, where SDL covers, drawn with
// or without blending.
TEST(SoftwareTriangle, FillsAnOpaqueColourWhereSdlDoes) {
    std::mt19937 random(29);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto between = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    SdlSurface sdl;
    ASSERT_TRUE(sdl.renderer) << SDL_GetError();
    std::vector<std::uint8_t> ours(static_cast<std::size_t>(sdl.surface->pitch) * kH);
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        auto* pixels = static_cast<std::uint8_t*>(sdl.surface->pixels);
        for (std::size_t p = 0; p < ours.size(); ++p) pixels[p] = static_cast<std::uint8_t>(below(256));
        std::memcpy(ours.data(), pixels, ours.size());
        DrawVertex v[3];
        const Color32 colour(static_cast<std::uint8_t>(below(256)), static_cast<std::uint8_t>(below(256)),
                             static_cast<std::uint8_t>(below(256)), 255);
        const float spread = i % 5 == 0 ? 3.0f : 60.0f;
        const float cx = between(-20, kW + 20), cy = between(-20, kH + 20);
        for (auto& corner : v) {
            corner = MakeDrawVertex(cx + between(-spread, spread), cy + between(-spread, spread), colour);
        }
        PixelRect clip{0, 0, kW, kH};
        if (below(2)) clip = {below(kW) - 10, below(kH) - 10, below(kW), below(kH)};
        const SDL_Rect sdlClip{clip.x, clip.y, clip.w, clip.h};
        // Without a texture the renderer's mode applies. Odd rounds blend and even ones do not; at
        // alpha 255 both should leave the plain colour.
        SDL_SetRenderDrawBlendMode(sdl.renderer, i % 2 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderSetClipRect(sdl.renderer, &sdlClip);
        SDL_RenderGeometry(sdl.renderer, nullptr, reinterpret_cast<const SDL_Vertex*>(v), 3, nullptr, 0);
        SDL_RenderFlush(sdl.renderer);

        SoftwareTriangle triangle;
        // Declining is a failure here, unlike in the textured test: one opaque colour at these
        // positions has to be accepted.
        ASSERT_TRUE(triangle.PrepareOpaque(v[0], v[1], v[2]));
        triangle.Draw({ours.data(), sdl.surface->pitch, kW, kH}, clip);
        ASSERT_EQ(std::memcmp(ours.data(), pixels, ours.size()), 0);
    }
    DrawVertex seeThrough = MakeDrawVertex(1, 1, Color(1, 0, 0, 0.5f));
    SoftwareTriangle t;
    EXPECT_FALSE(t.PrepareOpaque(seeThrough, seeThrough, seeThrough)) << "blended colours are SDL's to draw";
}

TEST(SoftwareTriangle, LeavesToSdlWhatItCannotCopyExactly) {
    auto texture = Texture2D::Create(8, 8);
    const Color white = Color::white();
    DrawVertex a = MakeDrawVertex(1, 1, white, 0, 0), b = MakeDrawVertex(30, 2, white, 1, 0),
               c = MakeDrawVertex(5, 20, white, 0, 1);
    SoftwareTriangle t;
    // The unchanged triangle is accepted first, so each refusal below comes from the one corner
    // value that was altered.
    EXPECT_TRUE(t.Prepare(*texture, a, b, c));
    DrawVertex shaded = c;
    shaded.r = 10;
    EXPECT_FALSE(t.Prepare(*texture, a, b, shaded)) << "corners of different colours";
    DrawVertex outside = c;
    outside.u = 1.5f;
    EXPECT_FALSE(t.Prepare(*texture, a, b, outside)) << "a texture coordinate SDL refuses";
    DrawVertex far = c;
    far.x = 1e5f;
    EXPECT_FALSE(t.Prepare(*texture, a, b, far)) << "a corner past SDL's 32-bit sums";
}

// An untextured triangle of one colour drawn with blending, alone or as one of two sharing an
// edge (a quad whose corners come in an order SDL does not take for a rectangle, as the canvas
// gives them): SDL's pixels, for alphas at both ends and between, through clips and at edges.
TEST(SoftwareTriangle, BlendsAColourAsSdlDoes) {
    std::mt19937 random(43);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto between = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    SdlSurface sdl;
    ASSERT_TRUE(sdl.renderer) << SDL_GetError();
    // Set once for all cases, as nothing here uses a texture or changes the mode.
    SDL_SetRenderDrawBlendMode(sdl.renderer, SDL_BLENDMODE_BLEND);
    std::vector<std::uint8_t> ours(static_cast<std::size_t>(sdl.surface->pitch) * kH);
    const int alphas[] = {0, 1, 2, 127, 128, 129, 200, 235, 253, 254, 255};
    struct Case {
        const char* name;
        bool quad;         // two triangles sharing an edge
        float spread;      // how far corners lie from the centre
        bool clipped;      // through a clip rectangle
        bool pastTheEdge;  // the centre may lie off the surface
    };
    const Case cases[] = {
        {"a triangle", false, 40, false, false},    {"a sliver", false, 3, false, false},
        {"through a clip", false, 40, true, false}, {"past the edges", false, 60, true, true},
        {"a quad", true, 30, false, false},         {"a quad through a clip", true, 30, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 150; ++i) {
            SCOPED_TRACE(i);
            auto* pixels = static_cast<std::uint8_t*>(sdl.surface->pixels);
            for (std::size_t p = 0; p < ours.size(); ++p) pixels[p] = static_cast<std::uint8_t>(below(256));
            std::memcpy(ours.data(), pixels, ours.size());
            // The first 22 rounds go through the list of 11 alphas twice, so round 13 takes
            // alphas[2], which is 2. Later rounds take a random alpha two times in three,
            // otherwise one from the list. The 11s must follow the length of the list.
            const std::uint8_t alpha = static_cast<std::uint8_t>(i < 2 * 11 ? alphas[i % 11]
                                                                 : below(3) ? below(256)
                                                                            : alphas[below(11)]);
            const Color32 colour(static_cast<std::uint8_t>(below(256)), static_cast<std::uint8_t>(below(256)),
                                 static_cast<std::uint8_t>(below(256)), alpha);
            const float cx = c.pastTheEdge ? between(-20, kW + 20) : between(10, kW - 10);
            const float cy = c.pastTheEdge ? between(-20, kH + 20) : between(10, kH - 10);
            DrawVertex v[4];
            // Both triangles of a quad use corners 0 and 2, their shared edge. A lone triangle
            // uses the first three indices, and its fourth corner goes unused.
            int indices[6] = {0, 1, 2, 0, 2, 3};
            if (c.quad) {
                // An upright quad from the bottom left, counter-clockwise on the screen, or a
                // slanted one.
                const float w = between(1, c.spread), h = between(1, c.spread);
                // Shifts both right-hand corners by the same amount, making a parallelogram. Half
                // the quads keep 0 and stay upright. As y grows downwards, cy + h is the bottom.
                const float slant = below(2) ? 0.0f : between(-10, 10);
                v[0] = MakeDrawVertex(cx - w, cy + h, colour);
                v[1] = MakeDrawVertex(cx + w, cy + h + slant, colour);
                v[2] = MakeDrawVertex(cx + w, cy - h + slant, colour);
                v[3] = MakeDrawVertex(cx - w, cy - h, colour);
            } else {
                for (auto& corner : v)
                    corner =
                        MakeDrawVertex(cx + between(-c.spread, c.spread), cy + between(-c.spread, c.spread), colour);
            }
            PixelRect clip{0, 0, kW, kH};
            if (c.clipped) clip = {below(kW) - 10, below(kH) - 10, below(kW), below(kH)};
            const SDL_Rect sdlClip{clip.x, clip.y, clip.w, clip.h};
            SDL_RenderSetClipRect(sdl.renderer, &sdlClip);
            SDL_RenderGeometry(sdl.renderer, nullptr, reinterpret_cast<const SDL_Vertex*>(v), 4, indices,
                               c.quad ? 6 : 3);
            SDL_RenderFlush(sdl.renderer);

            // Draws in SDL's index order, the second triangle over the result of the first. A
            // pixel on the shared edge must be blended as often as SDL blends it, because a second
            // blend can change it again.
            for (int t = 0; t < (c.quad ? 2 : 1); ++t) {
                SoftwareTriangle triangle;
                ASSERT_TRUE(triangle.PrepareBlended(v[indices[3 * t]], v[indices[3 * t + 1]], v[indices[3 * t + 2]]));
                triangle.Draw({ours.data(), sdl.surface->pitch, kW, kH}, clip);
            }
            std::size_t differing = 0, first = 0;
            for (std::size_t p = 0; p < ours.size(); ++p)
                if (ours[p] != pixels[p] && differing++ == 0) first = p;
            ASSERT_EQ(differing, 0u) << "alpha " << int{alpha} << ", first at x "
                                     << (first % static_cast<std::size_t>(sdl.surface->pitch)) / 4 << " y "
                                     << first / static_cast<std::size_t>(sdl.surface->pitch) << " channel " << first % 4
                                     << ": ours " << int{ours[first]} << ", SDL's " << int{pixels[first]};
        }
    }
    DrawVertex a = MakeDrawVertex(1, 1, Color(1, 0, 0, 0.5f)), b = MakeDrawVertex(20, 1, Color(1, 0, 0, 0.5f)),
               shaded = MakeDrawVertex(1, 20, Color(0, 1, 0, 0.5f));
    SoftwareTriangle t;
    // The alphas are equal here, so it is the colour alone that gets the triangle refused.
    EXPECT_FALSE(t.PrepareBlended(a, b, shaded)) << "corners of different colours are SDL's to draw";
}
