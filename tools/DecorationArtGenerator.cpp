// Generates the room decorations' pictures into the data folder's Decorations/: the cut-outs of
// the small and big decorations (standing on their bottom edge, transparent around them), the
// framed wall pictures, the rugs, the tileable floor, wall and curtain fabrics, the party night's
// bunting, balloons and banner, and the small icons of decoration editing. Every recipe is fixed,
// so the pictures are the same on every run.
//
//   decorationart <data folder>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "PictureDrawing.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

using engine::Color;
using engine::Texture2D;
using namespace pictures;

namespace {

// Serves as the outline colour and as the colour that Darker() mixes towards, so shaded parts lean
// to the same tone as the outlines.
const Color kInk(0.14f, 0.11f, 0.12f);
const Color kClear(0, 0, 0, 0);
constexpr float kPi = 3.14159265f;

// Splits 0xRRGGBB into its three bytes and scales each to 0 to 1: in 0xc8663b the red byte is 200,
// which gives 0.784. Opacity is passed separately, and bits above the lower 24 are ignored.
Color Hex(std::uint32_t rgb, float a = 1.0f) {
    return Color(static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                 static_cast<float>(rgb & 0xff) / 255.0f, a);
}
Color Darker(const Color& c, float by = 0.3f) { return Mix(c, kInk, by); }
Color Lighter(const Color& c, float by = 0.35f) { return Mix(c, Color::white(), by); }

// The ink shape is larger by edge on each side and goes down first. The other Outlined helpers
// work the same way, so a shape drawn later covers the rim of an earlier one where they overlap.
void OutlinedBox(Texture2D& t, int x0, int y0, int x1, int y1, const Color& c, int edge = 3) {
    Box(t, x0 - edge, y0 - edge, x1 + edge, y1 + edge, kInk);
    Box(t, x0, y0, x1, y1, c);
}
void OutlinedDisc(Texture2D& t, float cx, float cy, float r, const Color& c, float edge = 3.0f) {
    Disc(t, cx, cy, r + edge, kInk);
    Disc(t, cx, cy, r, c);
}
void OutlinedEllipse(Texture2D& t, float cx, float cy, float rx, float ry, const Color& c, float edge = 3.0f) {
    Ellipse(t, cx, cy, rx + edge, ry + edge, kInk);
    Ellipse(t, cx, cy, rx, ry, c);
}
// The corner radius grows by edge as well, which keeps the rim equally wide around the corners.
void OutlinedRound(Texture2D& t, float x0, float y0, float x1, float y1, float r, const Color& c, float edge = 3.0f) {
    RoundBox(t, x0 - edge, y0 - edge, x1 + edge, y1 + edge, r + edge, kInk);
    RoundBox(t, x0, y0, x1, y1, r, c);
}
// A thick straight stroke with round ends.
void Stroke(Texture2D& t, float x0, float y0, float x1, float y1, float width, const Color& c) {
    const float len = std::hypot(x1 - x0, y1 - y0);
    // Discs are stamped at most 1.5 pixels apart so that the line looks unbroken. A length of 30
    // gives 21 steps and 22 discs. The added 1 keeps steps above zero, so a stroke whose ends
    // coincide draws a dot instead of dividing by zero.
    const int steps = static_cast<int>(len / 1.5f) + 1;
    for (int i = 0; i <= steps; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(steps);
        Disc(t, x0 + (x1 - x0) * k, y0 + (y1 - y0) * k, width / 2.0f, c);
    }
}
// A vertical gradient over a box.
void Gradient(Texture2D& t, int x0, int y0, int x1, int y1, const Color& bottom, const Color& top) {
    for (int y = y0; y < y1; ++y) {
        // Row y0 gets the bottom colour and row y1 - 1 exactly the top one. The max() avoids a
        // division by zero for a box one row high.
        const Color c = Mix(bottom, top, static_cast<float>(y - y0) / static_cast<float>(std::max(1, y1 - y0 - 1)));
        for (int x = x0; x < x1; ++x) t.SetPixel(x, y, c);
    }
}
// A soft drop shadow on the ground line.
void GroundShadow(Texture2D& t, float cx, float rx) { Ellipse(t, cx, 8, rx, 6, Color(0, 0, 0, 0.35f)); }
// A five-pointed star.
void Star(Texture2D& t, float cx, float cy, float outer, float inner, const Color& c, float turn = 0.0f) {
    std::vector<std::pair<float, float>> corners;
    for (int k = 0; k < 10; ++k) {
        // With turn at 0 the first corner is a tip that points straight up. Each step adds 36
        // degrees, and turn is an angle in radians.
        const float a = kPi / 2 + turn + static_cast<float>(k) * kPi / 5;
        const float r = k % 2 ? inner : outer;
        corners.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    Polygon(t, corners, c);
}
// Fine grain over a picture, so flat fills read as material.
void Grain(Texture2D& t, std::uint32_t seed, float amount) {
    // A fixed seed makes the same grain on each run. Whatever has been drawn before the call is
    // grained, and what is drawn afterwards stays flat, so its place in a recipe matters.
    Lcg rng{seed};
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            Color c = t.GetPixel(x, y);
            // Clear pixels stay as they are and use up no draw, so a cut-out keeps its transparent
            // surroundings.
            if (c.a <= 0.0f) continue;
            // One offset serves all three channels, so the pixel gets lighter or darker without a
            // shift towards one of them. An amount of 0.08 moves it by at most 0.04 either way.
            const float d = (rng.Next() - 0.5f) * amount;
            t.SetPixel(x, y, Color(std::clamp(c.r + d, 0.0f, 1.0f), std::clamp(c.g + d, 0.0f, 1.0f), std::clamp(c.b + d, 0.0f, 1.0f), c.a));
        }
}
// A picture in a wooden or gilt frame: the painting is drawn inside the margin.
void Framed(Texture2D& t, const Color& frame, const std::function<void(int, int, int, int)>& painting) {
    // Three nested fills build the frame: a dark rim of 4 pixels, the frame colour up to 10 and a
    // shaded inner edge up to 14. A 192 x 256 picture leaves 164 x 228 for the painting. Nothing
    // clips the callback, so it must keep to the box it is given.
    t.Fill(Darker(frame, 0.5f));
    Box(t, 4, 4, t.width() - 4, t.height() - 4, frame);
    Box(t, 10, 10, t.width() - 10, t.height() - 10, Darker(frame, 0.35f));
    painting(14, 14, t.width() - 14, t.height() - 14);
}

// ---- small decorations (256 x 256, standing on the bottom) ----

void Cactus(Texture2D& t) {
    // The shadow goes down first, here and in the other standing decorations, because the object
    // has to cover it.
    GroundShadow(t, 128, 60);
    const Color green = Hex(0x4f9a4a), pot = Hex(0xc8663b);
    OutlinedRound(t, 98, 150, 158, 236, 28, green);
    OutlinedRound(t, 60, 150, 92, 200, 14, green);
    OutlinedRound(t, 166, 170, 196, 216, 14, green);
    // The trunk and the arms each have their own rim. These two plain boxes bridge the gaps and
    // paint over the ink there, so the arms look grown on.
    Box(t, 88, 168, 104, 180, green);
    Box(t, 152, 184, 170, 196, green);
    for (int k = 0; k < 5; ++k) Stroke(t, 112.0f + 8.0f * k, 158, 112.0f + 8.0f * k, 228, 2, Darker(green, 0.2f));
    Disc(t, 128, 240, 9, Hex(0xf06aa0));
    Polygon(t, {{78, 16}, {178, 16}, {190, 110}, {66, 110}}, kInk);
    Polygon(t, {{82, 20}, {174, 20}, {185, 106}, {71, 106}}, pot);
    OutlinedBox(t, 60, 104, 196, 130, Lighter(pot, 0.15f));
    // Fills the space from the pot's rim at 130 to the foot of the plant at 150; without it the
    // cactus would float above the pot.
    Box(t, 70, 130, 186, 150, Hex(0x6b4a2e));
}

// Painted as foot, glass, blobs and cap. The cap starts below the upper edge of the glass and
// covers it, so it has to come after the glass.
void LavaLamp(Texture2D& t) {
    GroundShadow(t, 128, 46);
    const Color metal = Hex(0xb9c0c8), glass = Hex(0xff7a3d), blob = Hex(0xffd23f);
    Polygon(t, {{84, 14}, {172, 14}, {150, 70}, {106, 70}}, kInk);
    Polygon(t, {{88, 18}, {168, 18}, {147, 66}, {109, 66}}, metal);
    Polygon(t, {{104, 66}, {152, 66}, {176, 190}, {80, 190}}, kInk);
    Polygon(t, {{108, 70}, {148, 70}, {170, 186}, {86, 186}}, glass);
    // With an edge of 0 the ink shape has the same size as the coloured one and is covered by it,
    // which gives blobs without an outline.
    OutlinedEllipse(t, 120, 100, 16, 22, blob, 0);
    OutlinedEllipse(t, 140, 150, 12, 16, blob, 0);
    Disc(t, 118, 168, 8, blob);
    Polygon(t, {{92, 186}, {164, 186}, {146, 236}, {110, 236}}, kInk);
    Polygon(t, {{96, 190}, {160, 190}, {143, 232}, {113, 232}}, metal);
    Stroke(t, 100, 80, 92, 170, 5, Lighter(glass, 0.5f));
}

void Bonsai(Texture2D& t) {
    GroundShadow(t, 128, 80);
    const Color pot = Hex(0x3b5d8f), trunk = Hex(0x6e4a2f), leaf = Hex(0x3f8f4f);
    OutlinedBox(t, 58, 18, 198, 56, pot);
    Box(t, 58, 56, 198, 64, Darker(pot, 0.2f));
    // A stroke has no outline of its own, so each piece of wood is drawn twice: 16 wide in ink,
    // then 10 wide in colour, which leaves a rim of 3 on each side.
    Stroke(t, 128, 60, 110, 120, 16, kInk);
    Stroke(t, 128, 60, 110, 120, 10, trunk);
    Stroke(t, 110, 118, 150, 170, 12, kInk);
    Stroke(t, 110, 118, 150, 170, 7, trunk);
    Stroke(t, 112, 120, 74, 150, 9, kInk);
    Stroke(t, 112, 120, 74, 150, 5, trunk);
    // The radius is stretched to 1.3 across and squeezed to 0.75 up, so 30 becomes 39 by 22.5. The
    // leaves follow the branches in order to hide their ends.
    for (const auto& [x, y, r] : std::vector<std::tuple<float, float, float>>{{70, 160, 30}, {150, 182, 36}, {112, 200, 28}, {188, 160, 24}})
        OutlinedEllipse(t, x, y, r * 1.3f, r * 0.75f, leaf);
    for (const auto& [x, y] : std::vector<std::pair<float, float>>{{60, 168}, {142, 192}, {182, 166}, {104, 208}}) Ellipse(t, x, y, 14, 7, Lighter(leaf, 0.25f));
}

void DiceTower(Texture2D& t) {
    GroundShadow(t, 128, 60);
    const Color wood = Hex(0x9c6b3f);
    OutlinedBox(t, 86, 16, 170, 210, wood);
    Polygon(t, {{80, 210}, {176, 210}, {160, 238}, {96, 238}}, kInk);
    Polygon(t, {{86, 212}, {170, 212}, {156, 234}, {100, 234}}, Lighter(wood, 0.2f));
    Box(t, 98, 16, 158, 60, Darker(wood, 0.45f));
    for (int k = 0; k < 3; ++k) Box(t, 92, 90 + 40 * k, 164, 96 + 40 * k, Darker(wood, 0.25f));
    // Here s is half the side of the die. An odd count sets the middle pip, more than one adds a
    // diagonal pair, and more than three the other pair: 5 uses all three tests. It covers 1 to 5;
    // a 6 would show four pips.
    const auto die = [&](float x, float y, float s, const Color& c, int pips) {
        OutlinedRound(t, x - s, y - s, x + s, y + s, 5, c, 2);
        const float d = s * 0.5f;
        if (pips % 2) Disc(t, x, y, 3.5f, kInk);
        if (pips > 1) { Disc(t, x - d, y - d, 3.5f, kInk); Disc(t, x + d, y + d, 3.5f, kInk); }
        if (pips > 3) { Disc(t, x - d, y + d, 3.5f, kInk); Disc(t, x + d, y - d, 3.5f, kInk); }
    };
    // The dice come last so that they lie in front of the tower and its opening.
    die(62, 32, 16, Hex(0xe94f4f), 5);
    die(196, 28, 14, Hex(0xf2f2f2), 3);
    die(128, 38, 12, Hex(0x5d8fe9), 4);
}

void SnowGlobe(Texture2D& t) {
    GroundShadow(t, 128, 60);
    const Color base = Hex(0x7a3f2a), glass = Hex(0xbfe6ff, 0.85f);
    Polygon(t, {{70, 14}, {186, 14}, {170, 62}, {86, 62}}, kInk);
    Polygon(t, {{74, 18}, {182, 18}, {167, 58}, {89, 58}}, base);
    OutlinedDisc(t, 128, 140, 78, glass);
    // The snow on the ground comes before the house and the flakes after it, so the house stands
    // on the snow and flakes can fall in front of it.
    Ellipse(t, 128, 92, 58, 16, Color::white());
    // A little house with a red roof.
    Box(t, 110, 92, 148, 128, Hex(0xf7e6c4));
    Polygon(t, {{102, 126}, {156, 126}, {129, 152}}, Hex(0xd2453d));
    Box(t, 124, 92, 134, 110, Hex(0x6b4a2e));
    // The fixed seed keeps the flakes in the same places on each run.
    Lcg rng{77};
    for (int k = 0; k < 26; ++k) Disc(t, 70 + rng.Next() * 116, 100 + rng.Next() * 100, 3, Color::white());
    Stroke(t, 82, 170, 96, 198, 6, Color(1, 1, 1, 0.6f));
}

// Built up from back to front: glass, water, rim, sand, fish, weeds and bubbles. The glass and the
// water are translucent, so moving them behind or in front of other parts changes how those look.
void Fishbowl(Texture2D& t) {
    GroundShadow(t, 128, 70);
    const Color water = Hex(0x79c7ef, 0.9f), fish = Hex(0xff9a2e);
    OutlinedEllipse(t, 128, 108, 84, 80, Hex(0xe8f6ff, 0.7f));
    Ellipse(t, 128, 96, 78, 62, water);
    OutlinedBox(t, 86, 182, 170, 196, Hex(0xe8f6ff, 0.7f), 2);
    Ellipse(t, 128, 44, 60, 14, Hex(0xe9d7a6));
    OutlinedEllipse(t, 132, 112, 26, 16, fish, 2);
    Polygon(t, {{104, 112}, {84, 128}, {84, 96}}, fish);
    Disc(t, 146, 116, 4, kInk);
    Stroke(t, 82, 104, 90, 70, 4, Hex(0x3f8f4f));
    Stroke(t, 176, 70, 168, 104, 4, Hex(0x3f8f4f));
    // Each bubble is 14 higher and 4 further right than the last, at heights 140, 154 and 168.
    for (int k = 0; k < 3; ++k) Ring(t, 156.0f + 4.0f * k, 140.0f + 14.0f * k, 3.0f, 5.0f, Color(1, 1, 1, 0.8f));
}

void Easel(Texture2D& t) {
    GroundShadow(t, 128, 70);
    const Color wood = Hex(0xb07a46);
    Stroke(t, 84, 12, 118, 230, 10, kInk);
    Stroke(t, 172, 12, 138, 230, 10, kInk);
    Stroke(t, 84, 12, 118, 230, 6, wood);
    Stroke(t, 172, 12, 138, 230, 6, wood);
    Stroke(t, 128, 12, 128, 120, 6, Darker(wood));
    OutlinedBox(t, 72, 96, 184, 104, wood, 2);
    // The canvas comes after the legs and hides them where they pass behind it.
    OutlinedBox(t, 80, 106, 176, 206, Hex(0xfbf6ea));
    Disc(t, 110, 170, 20, Hex(0xf2c14e));
    Polygon(t, {{82, 108}, {134, 150}, {174, 108}}, Hex(0x6fb56a));
    Stroke(t, 146, 186, 166, 196, 5, Hex(0x4a83d6));
    Disc(t, 60, 60, 16, Hex(0xd9b38c));
    for (const auto& c : {Hex(0xe94f4f), Hex(0x4a83d6), Hex(0xf2c14e)}) (void)c;
    Disc(t, 54, 66, 4, Hex(0xe94f4f));
    Disc(t, 64, 68, 4, Hex(0x4a83d6));
    Disc(t, 66, 56, 4, Hex(0xf2c14e));
}

void CoconutLamp(Texture2D& t) {
    GroundShadow(t, 128, 54);
    const Color shell = Hex(0x7b5132), glow = Hex(0xffe08a);
    // The faint halo is wider than the lamp and must lie behind it, so it precedes the shell and
    // the glowing part.
    Disc(t, 128, 150, 90, Hex(0xffe08a, 0.18f));
    OutlinedEllipse(t, 128, 60, 58, 46, shell);
    Ellipse(t, 128, 92, 50, 10, Darker(shell, 0.4f));
    OutlinedEllipse(t, 128, 118, 46, 40, glow);
    Lcg rng{5};
    for (int k = 0; k < 10; ++k) Disc(t, 96 + rng.Next() * 64, 96 + rng.Next() * 44, 4, Lighter(glow, 0.6f));
    Polygon(t, {{84, 140}, {172, 140}, {128, 200}}, Hex(0x5aa04a));
}

// Both trophies share the same foot and stem, and top sets how high the cup goes. The grand one
// reaches 318 with its jewel, so it needs the 384 high picture, while the small one fits into 256.
void Trophy(Texture2D& t, bool grand) {
    GroundShadow(t, 128, grand ? 80 : 60);
    const Color gold = Hex(0xf2c14e), dark = Hex(0xb8862a);
    const float top = grand ? 300.0f : 220.0f;
    OutlinedBox(t, 80, 14, 176, 44, Hex(0x4d3b2a));
    OutlinedBox(t, 112, 44, 144, 90, gold);
    Polygon(t, {{84, 90}, {172, 90}, {194, top - 10}, {62, top - 10}}, kInk);
    Polygon(t, {{88, 94}, {168, 94}, {189, top - 14}, {67, top - 14}}, gold);
    // The handles are rings drawn over the sides of the cup. The wider ink ring, 16 to 24, leaves
    // a rim of 2 inside and outside the coloured one, 18 to 22.
    Ring(t, 58, top - 60, 16, 24, kInk);
    Ring(t, 198, top - 60, 16, 24, kInk);
    Ring(t, 58, top - 60, 18, 22, dark);
    Ring(t, 198, top - 60, 18, 22, dark);
    Stroke(t, 98, 110, 92, top - 30, 8, Lighter(gold, 0.5f));
    // The star sits midway between the cup's lower edge and top: at 157 on the small trophy and
    // 197 on the grand one.
    Star(t, 128, (94 + top) / 2, grand ? 30 : 22, grand ? 13 : 10, Hex(0xfff4c2));
    if (grand) Disc(t, 128, top + 4, 14, Hex(0x4fc3f7));
}

// ---- big decorations (256 x 384) ----

void Fern(Texture2D& t) {
    GroundShadow(t, 128, 80);
    const Color pot = Hex(0xe0d6c3), leaf = Hex(0x3f9a55);
    Polygon(t, {{72, 14}, {184, 14}, {200, 118}, {56, 118}}, kInk);
    Polygon(t, {{76, 18}, {180, 18}, {195, 114}, {61, 114}}, pot);
    Box(t, 60, 84, 196, 94, Hex(0x8fb8d8));
    for (int k = 0; k < 9; ++k) {
        // Nine fronds fan out from 0.15 to 0.85 of a half turn, that is from 27 to 153 degrees, so
        // that they all rise above the pot.
        const float a = kPi * (0.15f + 0.7f * static_cast<float>(k) / 8.0f);
        // The sine varies the length between 130 and 210, which gives uneven tips without random
        // numbers.
        const float len = 170.0f + 40.0f * std::sin(static_cast<float>(k) * 1.7f);
        const float x1 = 128 + std::cos(a) * len * 0.75f, y1 = 110 + std::sin(a) * len;
        Stroke(t, 128, 112, x1, y1, 7, kInk);
        Stroke(t, 128, 112, x1, y1, 4, Darker(leaf, 0.2f));
        // Leaf pairs sit at one ninth to eight ninths of the frond, leaving out its root and its
        // tip. They shrink on the way: s is about 20.5 at the first pair and 10.3 at the last.
        for (int j = 1; j < 9; ++j) {
            const float f = static_cast<float>(j) / 9.0f;
            const float px = 128 + (x1 - 128) * f, py = 112 + (y1 - 112) * f;
            const float s = 22.0f * (1.0f - f * 0.6f);
            Ellipse(t, px - s * 0.6f, py + s * 0.2f, s * 0.6f, s * 0.28f, leaf);
            Ellipse(t, px + s * 0.6f, py + s * 0.2f, s * 0.6f, s * 0.28f, Lighter(leaf, 0.12f));
        }
    }
}

void Gumball(Texture2D& t) {
    GroundShadow(t, 128, 70);
    const Color red = Hex(0xd8393e);
    OutlinedBox(t, 112, 20, 144, 170, red);
    OutlinedBox(t, 84, 14, 172, 34, Darker(red, 0.2f));
    OutlinedRound(t, 80, 160, 176, 230, 12, red);
    OutlinedBox(t, 110, 178, 146, 200, Hex(0xc9ccd1), 2);
    OutlinedDisc(t, 128, 296, 80, Hex(0xe8f6ff, 0.8f));
    Lcg rng{31};
    const Color balls[] = {Hex(0xf2c14e), Hex(0x4a83d6), Hex(0x6fb56a), Hex(0xf06aa0), Hex(0xffffff), Hex(0xff8a3d)};
    for (int k = 0; k < 44; ++k) {
        // The square root spreads the balls evenly over the disc; a plain draw would crowd them in
        // the middle. With r at most 64, a ball and its edge stay within 76.5 of the centre line,
        // inside the globe's radius of 80.
        const float a = rng.Next() * 2 * kPi, r = std::sqrt(rng.Next()) * 64;
        const float y = 280 + std::sin(a) * r * 0.8f;
        // The highest possible centre is 280 + 64 * 0.8 = 331.2, so only balls at the very top are
        // left out. The loop still counts them, so the colours of the others don't shift.
        if (y > 330) continue;
        OutlinedDisc(t, 128 + std::cos(a) * r, y, 11, balls[k % 6], 1.5f);
    }
    OutlinedBox(t, 108, 368, 148, 382, red, 2);
    Stroke(t, 86, 296, 96, 340, 6, Color(1, 1, 1, 0.7f));
}

void StandingLamp(Texture2D& t) {
    GroundShadow(t, 128, 60);
    const Color brass = Hex(0xc9a04a), shade = Hex(0xf5e1b0);
    OutlinedEllipse(t, 128, 22, 52, 12, Darker(brass, 0.2f));
    Stroke(t, 128, 24, 128, 300, 12, kInk);
    Stroke(t, 128, 24, 128, 300, 7, brass);
    // The glow goes behind the shade, and the shade in turn hides the upper end of the pole, which
    // runs on to 300.
    Disc(t, 128, 320, 62, Hex(0xffe9a8, 0.16f));
    Polygon(t, {{64, 280}, {192, 280}, {160, 372}, {96, 372}}, kInk);
    Polygon(t, {{69, 284}, {187, 284}, {157, 368}, {99, 368}}, shade);
    // The lines stand 27 apart at the bottom and 16 apart at the top, so they draw together as the
    // shade narrows.
    for (int k = 0; k < 4; ++k) Stroke(t, 88.0f + 27.0f * k, 286, 104.0f + 16.0f * k, 366, 2, Darker(shade, 0.12f));
    Box(t, 70, 284, 186, 292, Hex(0xd27a43));
}

// The card is the backing, and cape, body, legs, head, sword and shield are laid on it in that
// order. The shield comes near the end because it overlaps the body's left side.
void Knight(Texture2D& t) {
    GroundShadow(t, 128, 70);
    const Color card = Hex(0xe7dcc4), steel = Hex(0xa9b4c2), cape = Hex(0x3b5d8f);
    OutlinedBox(t, 108, 14, 148, 40, Hex(0x8c6a45));  // the standee's foot
    Polygon(t, {{70, 40}, {186, 40}, {196, 330}, {60, 330}}, kInk);
    Polygon(t, {{74, 44}, {182, 44}, {191, 326}, {65, 326}}, card);
    Polygon(t, {{84, 60}, {172, 60}, {160, 240}, {96, 240}}, cape);
    OutlinedBox(t, 100, 70, 156, 230, steel);
    Box(t, 100, 140, 156, 150, Darker(steel, 0.2f));
    OutlinedBox(t, 104, 50, 122, 74, steel, 2);
    OutlinedBox(t, 134, 50, 152, 74, steel, 2);
    OutlinedDisc(t, 128, 262, 34, steel);
    Box(t, 104, 258, 152, 266, kInk);
    Polygon(t, {{122, 296}, {134, 296}, {128, 322}}, Hex(0xd8393e));
    Stroke(t, 176, 90, 176, 270, 6, Hex(0xd7dde5));
    OutlinedBox(t, 164, 104, 188, 112, Hex(0x8c6a45), 2);
    OutlinedRound(t, 64, 110, 100, 190, 12, Hex(0xd8393e));
    Star(t, 82, 150, 14, 6, Hex(0xf2c14e));
}

void WindChime(Texture2D& t) {
    GroundShadow(t, 128, 50);
    const Color wood = Hex(0x9c7b55), shell = Hex(0xf4e2d0);
    Stroke(t, 128, 16, 128, 350, 10, kInk);
    Stroke(t, 128, 16, 128, 350, 6, wood);
    OutlinedEllipse(t, 128, 18, 44, 10, wood);
    Stroke(t, 64, 340, 192, 340, 10, kInk);
    Stroke(t, 64, 340, 192, 340, 6, wood);
    for (int k = 0; k < 5; ++k) {
        const float x = 72.0f + 28.0f * static_cast<float>(k);
        // The remainder gives the strings three lengths in turn: the shells hang at 250, 220, 190,
        // 250 and 220. Each string starts at the bar and ends at the top of its shell.
        const float y = 250.0f - 30.0f * static_cast<float>(k % 3);
        Stroke(t, x, 338, x, y, 2, kInk);
        Polygon(t, {{x - 14, y}, {x + 14, y}, {x, y - 34}}, kInk);
        Polygon(t, {{x - 11, y - 2}, {x + 11, y - 2}, {x, y - 30}}, shell);
        Stroke(t, x, y - 4, x, y - 24, 2, Darker(shell, 0.2f));
    }
}

void Driftwood(Texture2D& t) {
    GroundShadow(t, 128, 90);
    const Color wood = Hex(0xb8a58a);
    OutlinedBox(t, 70, 14, 186, 40, Hex(0x5c4a3a));
    const std::vector<std::pair<float, float>> spine = {{128, 40}, {110, 110}, {150, 170}, {104, 240}, {140, 300}, {120, 350}};
    // The whole trunk is drawn in ink before any of it is drawn in wood. Done piece by piece, the
    // ink of one segment would cut across the wood of the one before it at each bend.
    for (std::size_t i = 0; i + 1 < spine.size(); ++i) Stroke(t, spine[i].first, spine[i].second, spine[i + 1].first, spine[i + 1].second, 26, kInk);
    for (std::size_t i = 0; i + 1 < spine.size(); ++i) Stroke(t, spine[i].first, spine[i].second, spine[i + 1].first, spine[i + 1].second, 20, wood);
    // The two side branches start at corners of the spine, (150, 170) and (104, 240), and have to
    // move with them if the trunk is changed.
    Stroke(t, 150, 170, 206, 210, 14, kInk);
    Stroke(t, 150, 170, 206, 210, 9, wood);
    Stroke(t, 104, 240, 56, 274, 14, kInk);
    Stroke(t, 104, 240, 56, 274, 9, wood);
    for (int k = 0; k < 6; ++k) Stroke(t, 116.0f + 3 * k, 60.0f + 48 * k, 124.0f + 3 * k, 80.0f + 48 * k, 2, Darker(wood, 0.25f));
}

// ---- wall pictures (192 x 256) ----

void MountainPrint(Texture2D& t) {
    // The painting is placed from the corner it is given, with widths as shares of w, while
    // heights are fixed distances above y0 that suit a picture 256 high.
    Framed(t, Hex(0x8c6a45), [&](int x0, int y0, int x1, int y1) {
        Gradient(t, x0, y0, x1, y1, Hex(0xf7d9a8), Hex(0x7fb8e8));
        const float w = static_cast<float>(x1 - x0);
        Polygon(t, {{static_cast<float>(x0), y0 + 60.0f}, {x0 + w * 0.4f, y0 + 170.0f}, {x0 + w * 0.8f, y0 + 60.0f}}, Hex(0x5d6f8f));
        // The snow shares its highest point with the mountain, at 0.4 of the width and 170 up, so
        // the two must be changed together.
        Polygon(t, {{x0 + w * 0.25f, y0 + 140.0f}, {x0 + w * 0.4f, y0 + 170.0f}, {x0 + w * 0.52f, y0 + 142.0f}}, Color::white());
        Polygon(t, {{x0 + w * 0.35f, y0 + 40.0f}, {x0 + w * 0.75f, y0 + 140.0f}, {static_cast<float>(x1), y0 + 50.0f}, {static_cast<float>(x1), static_cast<float>(y0)}, {x0 + w * 0.35f, static_cast<float>(y0)}}, Hex(0x3f6f5a));
        // The meadow covers the lowest 40 rows and hides the feet of the mountain and the hill.
        Box(t, x0, y0, x1, y0 + 40, Hex(0x4f8f5f));
        Disc(t, x0 + w * 0.78f, y0 + 190.0f, 14, Hex(0xfff0b3));
    });
}

void NightMarket(Texture2D& t) {
    Framed(t, Hex(0x2d2a3a), [&](int x0, int y0, int x1, int y1) {
        Gradient(t, x0, y0, x1, y1, Hex(0x3a2f5f), Hex(0x121a3a));
        Lcg rng{12};
        // The stars start 120 above the lower edge, which keeps them over the stalls, whose roofs
        // end at 94.
        for (int k = 0; k < 20; ++k) Disc(t, x0 + rng.Next() * (x1 - x0), y0 + 120 + rng.Next() * (y1 - y0 - 120), 1.5f, Color::white());
        const Color lanterns[] = {Hex(0xff5a5f), Hex(0xffc14e), Hex(0x7fd6a2)};
        Stroke(t, static_cast<float>(x0), y1 - 40.0f, static_cast<float>(x1), y1 - 60.0f, 2, Hex(0x887766));
        for (int k = 0; k < 5; ++k) {
            // The lanterns hang 30 apart, and every second one is 4 higher. The cord has been
            // drawn already, so they cover it.
            const float x = x0 + 14.0f + 30.0f * static_cast<float>(k), y = y1 - 62.0f + 4.0f * static_cast<float>(k % 2);
            OutlinedEllipse(t, x, y, 10, 13, lanterns[k % 3], 2);
        }
        for (int k = 0; k < 3; ++k) {
            // Stalls repeat every 54 pixels. With x0 at 14 the roofs start at 20, 74 and 128, and
            // the last one ends at 176, just inside the painting's edge at 178.
            const int sx = x0 + 6 + 54 * k;
            Polygon(t, {{static_cast<float>(sx), y0 + 70.0f}, {sx + 48.0f, y0 + 70.0f}, {sx + 24.0f, y0 + 94.0f}}, lanterns[(k + 1) % 3]);
            Box(t, sx + 4, y0, sx + 44, y0 + 70, Hex(0x5a3f2e));
            Box(t, sx + 8, y0 + 30, sx + 40, y0 + 60, Hex(0xffe9a8));
        }
    });
}

void Pennant(Texture2D& t) {
    // A pennant has no frame around it, so everything beside the stick and the cloth is left
    // transparent.
    t.Fill(kClear);
    const Color felt = Hex(0x2f7a5f);
    Stroke(t, 20, 236, 172, 236, 8, kInk);
    Stroke(t, 20, 236, 172, 236, 4, Hex(0x9c6b3f));
    Polygon(t, {{28, 232}, {164, 232}, {96, 24}}, kInk);
    Polygon(t, {{34, 228}, {158, 228}, {96, 36}}, felt);
    Star(t, 96, 170, 26, 11, Hex(0xf2c14e));
    // The bars shorten with the cloth: 48 wide, then 24, then 0. The last has both ends at x = 96,
    // which Stroke() draws as a round dot.
    for (int k = 0; k < 3; ++k) Stroke(t, 72.0f + 12 * k, 120.0f - 18 * k, 120.0f - 12 * k, 120.0f - 18 * k, 5, Hex(0xf7f1e3));
}

void AntiqueMap(Texture2D& t) {
    Framed(t, Hex(0x6b4a2e), [&](int x0, int y0, int x1, int y1) {
        Box(t, x0, y0, x1, y1, Hex(0xe9d7a6));
        // Grains the paper and the frame, as both are already there. The islands, the route and
        // the star come afterwards and stay flat.
        Grain(t, 3, 0.08f);
        OutlinedEllipse(t, x0 + 60.0f, y0 + 140.0f, 40, 56, Hex(0xc9b27c), 2);
        OutlinedEllipse(t, x0 + 120.0f, y0 + 70.0f, 34, 26, Hex(0xc9b27c), 2);
        // Twelve dots lead from (74, 114) to (140, 81), right next to the cross whose middle is at
        // (144, 84).
        for (int k = 0; k < 12; ++k) Disc(t, x0 + 60.0f + 6 * k, y0 + 100.0f - 3 * k, 2, Hex(0xb23a3a));
        Stroke(t, x0 + 124.0f, y0 + 64.0f, x0 + 136.0f, y0 + 76.0f, 4, Hex(0xb23a3a));
        Stroke(t, x0 + 136.0f, y0 + 64.0f, x0 + 124.0f, y0 + 76.0f, 4, Hex(0xb23a3a));
        Star(t, x1 - 30.0f, y1 - 34.0f, 20, 5, Hex(0x6b4a2e));
    });
}

void RoyalPortrait(Texture2D& t) {
    Framed(t, Hex(0xd9ae4a), [&](int x0, int y0, int x1, int y1) {
        Gradient(t, x0, y0, x1, y1, Hex(0x3a1f4a), Hex(0x6a3f7a));
        const float cx = (x0 + x1) / 2.0f;
        Polygon(t, {{cx - 60, static_cast<float>(y0)}, {cx + 60, static_cast<float>(y0)}, {cx + 40, y0 + 90.0f}, {cx - 40, y0 + 90.0f}}, Hex(0x8f2f4f));
        OutlinedDisc(t, cx, y0 + 130.0f, 34, Hex(0xf2d2b6), 2);
        // The hair disc covers the upper part of the head, and the smaller skin disc after it
        // brings the face back. What remains between the two is the hairline, so these three discs
        // can't change places.
        Disc(t, cx, y0 + 150.0f, 32, Hex(0x5a3a2a));
        Disc(t, cx, y0 + 126.0f, 28, Hex(0xf2d2b6));
        Disc(t, cx - 10, y0 + 130.0f, 3, kInk);
        Disc(t, cx + 10, y0 + 130.0f, 3, kInk);
        // The crown's points rise at the sides and in the middle, and its lower corners rest on
        // the hair, so it has to follow the discs of the head.
        Polygon(t, {{cx - 28, y0 + 162.0f}, {cx - 20, y0 + 190.0f}, {cx - 8, y0 + 172.0f}, {cx, y0 + 196.0f}, {cx + 8, y0 + 172.0f}, {cx + 20, y0 + 190.0f}, {cx + 28, y0 + 162.0f}}, Hex(0xf2c14e));
        Box(t, static_cast<int>(cx) - 40, y0 + 86, static_cast<int>(cx) + 40, y0 + 94, Hex(0xf2c14e));
    });
}

void CarvedMask(Texture2D& t) {
    t.Fill(kClear);
    const Color wood = Hex(0x8a5a34);
    OutlinedRound(t, 40, 20, 152, 236, 48, wood);
    Box(t, 46, 150, 146, 160, Darker(wood, 0.3f));
    OutlinedEllipse(t, 74, 176, 18, 12, Hex(0xf7f1e3), 2);
    OutlinedEllipse(t, 118, 176, 18, 12, Hex(0xf7f1e3), 2);
    Disc(t, 74, 176, 6, kInk);
    Disc(t, 118, 176, 6, kInk);
    Polygon(t, {{86, 150}, {106, 150}, {96, 110}}, Darker(wood, 0.2f));
    OutlinedRound(t, 66, 50, 126, 86, 14, Hex(0xf7f1e3), 2);
    // Dark bars over the light mouth leave the teeth between them. They start at 72 and stand 11
    // apart, each 4 wide.
    for (int k = 0; k < 5; ++k) Box(t, 72 + 11 * k, 52, 76 + 11 * k, 84, kInk);
    // The three tufts lean outward: the left one goes from 56 to 46, the middle one stays at 96
    // and the right one goes from 136 to 146.
    for (int k = 0; k < 3; ++k) Stroke(t, 56.0f + 40 * k, 236, 46.0f + 50 * k, 252, 8, Hex(0x4f9a4a));
}

// ---- rugs ----

void RoundRug(Texture2D& t) {
    t.Fill(kClear);
    // Half the width is used for both directions, so this rug needs a square picture.
    const float c = static_cast<float>(t.width()) / 2;
    const Color rings[] = {Hex(0x2f5d9f), Hex(0x7fb8e8), Hex(0xf7f1e3), Hex(0x4a83d6), Hex(0xbfe0f7)};
    // The radii fall from 124 to 36 in steps of 22. The largest disc must come first, since each
    // one covers the middle of the one before.
    for (int k = 0; k < 5; ++k) Disc(t, c, c, 124.0f - 22.0f * static_cast<float>(k), rings[k]);
    Star(t, c, c, 22, 9, Hex(0xf2c14e));
    Grain(t, 21, 0.06f);
}

void WelcomeMat(Texture2D& t) {
    t.Fill(Hex(0x8c6a3f));
    Box(t, 8, 8, t.width() - 8, t.height() - 8, Hex(0xb08a52));
    // The grain is strong here and comes before the blocks, so that they stand out flat against
    // the rough mat.
    Grain(t, 9, 0.18f);
    for (int k = 0; k < 6; ++k) Box(t, 40 + 30 * k, 60, 56 + 30 * k, 100, Hex(0x5a3f22));
}

void StripedRunner(Texture2D& t) {
    const Color stripes[] = {Hex(0xc0392b), Hex(0xf7f1e3), Hex(0x2f7a5f), Hex(0xf7f1e3), Hex(0xf2c14e), Hex(0xf7f1e3)};
    // Stripes are 22 wide, and the six colours start again after 132 pixels. The light bands at
    // the bottom and top are laid over them as borders.
    for (int x = 0; x < t.width(); ++x)
        for (int y = 0; y < t.height(); ++y) t.SetPixel(x, y, stripes[(x / 22) % 6]);
    Box(t, 0, 0, t.width(), 8, Hex(0xf7f1e3));
    Box(t, 0, t.height() - 8, t.width(), t.height(), Hex(0xf7f1e3));
    Grain(t, 4, 0.08f);
}

void StarRug(Texture2D& t) {
    t.Fill(Hex(0x2b2a5a));
    Box(t, 10, 10, t.width() - 10, t.height() - 10, Hex(0x3d3b7a));
    Lcg rng{8};
    // The small stars keep 30 away from the edges, more than their radius of 16, so none is cut
    // off. The last draw turns each star by up to one radian.
    for (int k = 0; k < 7; ++k) Star(t, 30 + rng.Next() * (t.width() - 60), 30 + rng.Next() * (t.height() - 60), 16, 7, Hex(0xf2c14e), rng.Next());
    Star(t, t.width() / 2.0f, t.height() / 2.0f, 40, 17, Hex(0xffe9a8));
    Grain(t, 2, 0.06f);
}

void PatchworkRug(Texture2D& t) {
    const Color patches[] = {Hex(0xe57373), Hex(0xfff176), Hex(0x81c784), Hex(0x64b5f6), Hex(0xba68c8), Hex(0xffb74d)};
    // A step to the right moves one colour on and a step up moves two, so patches that share a
    // side never have the same colour.
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) t.SetPixel(x, y, patches[(x / 32 + 2 * (y / 32)) % 6]);
    // The seams are drawn over the finished patches, two pixels wide, along the left and lower
    // side of each.
    for (int x = 0; x < t.width(); x += 32) Box(t, x, 0, x + 2, t.height(), Hex(0xf7f1e3));
    for (int y = 0; y < t.height(); y += 32) Box(t, 0, y, t.width(), y + 2, Hex(0xf7f1e3));
    Grain(t, 6, 0.06f);
}

// ---- floors, walls and fabrics (128 x 128, tiling) ----

void OakBoards(Texture2D& t) {
    const Color wood = Hex(0x8c6b4c);
    Lcg rng{41};
    // Four boards of 32 fill the tile's 128 rows. Each has its dark joint only along the lower
    // side, so a repeated tile shows a single joint where two copies meet.
    for (int row = 0; row < 4; ++row) {
        const Color board = Mix(wood, Hex(0xa4825e), rng.Next());
        Box(t, 0, row * 32, 128, row * 32 + 32, board);
        Box(t, 0, row * 32, 128, row * 32 + 2, Darker(wood, 0.45f));
        // The cross joint falls between 14 and about 114, so it is never split by the side of the
        // tile.
        const int seam = static_cast<int>(rng.Next() * 100) + 14;
        Box(t, seam, row * 32, seam + 2, row * 32 + 32, Darker(wood, 0.45f));
    }
    Grain(t, 41, 0.07f);
}

void CheckerTiles(Texture2D& t) {
    // Two squares of 64 in each direction make an even count, so the colours go on alternating
    // when the tile is repeated.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) t.SetPixel(x, y, ((x / 64) + (y / 64)) % 2 ? Hex(0x2b2b2f) : Hex(0xefeae0));
    Grain(t, 17, 0.05f);
}

void TerracottaTiles(Texture2D& t) {
    // The fill is the joint colour. Each tile leaves 3 pixels free on its sides, so joints are 6
    // wide, also where two copies of the picture meet.
    t.Fill(Hex(0xe8dccb));
    Lcg rng{13};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) Box(t, x * 64 + 3, y * 64 + 3, x * 64 + 61, y * 64 + 61, Mix(Hex(0xc06a45), Hex(0xd9845a), rng.Next()));
    Grain(t, 13, 0.08f);
}

void Parquet(Texture2D& t) {
    const Color a = Hex(0x8e3f2e), b = Hex(0xa85a3f);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // u and v count diagonal bands in the two directions. Adding 128 keeps x - y from
            // going negative, where division rounds towards zero and would make the middle band
            // twice as wide. It adds 4 to v, an even number, so the colours don't swap.
            const int u = (x + y) / 32, v = (x - y + 128) / 32;
            t.SetPixel(x, y, (u + v) % 2 ? a : b);
        }
    Grain(t, 23, 0.07f);
}

void MintStripes(Texture2D& t) {
    // Eight stripes of 16 fill the width. The even count lets the two colours alternate across the
    // seam of a repeated tile.
    for (int x = 0; x < 128; ++x)
        for (int y = 0; y < 128; ++y) t.SetPixel(x, y, (x / 16) % 2 ? Hex(0xbfe8d2) : Hex(0xe6f6ec));
    Grain(t, 5, 0.03f);
}

void RoseDots(Texture2D& t) {
    t.Fill(Hex(0xf7dfe3));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) Disc(t, 16.0f + 32 * x + (y % 2) * 16.0f, 16.0f + 32 * y, 6, Hex(0xd9728a));
    Grain(t, 7, 0.03f);
}

void NavyPanels(Texture2D& t) {
    t.Fill(Hex(0x27365a));
    for (int x = 0; x < 2; ++x) {
        // Each panel is 48 wide with 8 free on both sides, so gaps are 16 everywhere in a repeated
        // wall. The dark line below and the light line above make it look raised.
        Box(t, x * 64 + 8, 8, x * 64 + 56, 120, Hex(0x2f4270));
        Box(t, x * 64 + 8, 8, x * 64 + 56, 10, Hex(0x1b2744));
        Box(t, x * 64 + 8, 118, x * 64 + 56, 120, Hex(0x415a92));
    }
    Grain(t, 11, 0.03f);
}

void PlainPlaster(Texture2D& t) {
    // On pure white the grain can only darken: lighter values are clamped to 1, so about half of
    // the pixels remain white.
    t.Fill(Color::white());
    Grain(t, 19, 0.05f);
}

void Swatch(Texture2D& t) {
    t.Fill(Color::white());
    RoundBox(t, 14, 14, 114, 114, 14, Color(0.93f, 0.93f, 0.93f));
    Grain(t, 29, 0.04f);
}

void Velvet(Texture2D& t, const Color& base) {
    for (int x = 0; x < 128; ++x) {
        // Three full waves fit into the 128 columns, so the folds meet at the left and right
        // edges. The result runs from 0 to 1 and picks the tone between shaded and lit cloth.
        const float fold = 0.5f + 0.5f * std::sin(static_cast<float>(x) / 128.0f * 2 * kPi * 3);
        const Color c = Mix(Darker(base, 0.35f), Lighter(base, 0.12f), fold);
        for (int y = 0; y < 128; ++y) t.SetPixel(x, y, c);
    }
    Grain(t, 37, 0.03f);
}

void CheckFabric(Texture2D& t) {
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // Two sets of 16 pixel stripes cross: where both are set the cloth is dark, where one
            // is set it is medium, and elsewhere light.
            const bool a = (x / 16) % 2, b = (y / 16) % 2;
            t.SetPixel(x, y, a && b ? Hex(0x1f4d33) : a || b ? Hex(0x3f7a55) : Hex(0xe8efe0));
        }
    Grain(t, 43, 0.04f);
}

void Lace(Texture2D& t) {
    t.Fill(Color(1, 1, 1, 0.92f));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // The rings stand 32 apart and reach 11 from their centres, so the outer ones end 5
            // pixels before the edge and nothing is cut when the lace is repeated.
            Ring(t, 16.0f + 32 * x, 16.0f + 32 * y, 8, 11, Hex(0xd8d0c4));
            Disc(t, 16.0f + 32 * x, 16.0f + 32 * y, 3, Hex(0xd8d0c4));
        }
}

void OceanBlind(Texture2D& t) {
    for (int y = 0; y < 128; ++y) {
        // The colour changes from the bottom row to the top one, so copies set above each other
        // would show a step.
        const Color c = Mix(Hex(0x1f6f8f), Hex(0x4fb0c8), static_cast<float>(y) / 127.0f);
        for (int x = 0; x < 128; ++x) t.SetPixel(x, y, c);
    }
    for (int k = 0; k < 4; ++k)
        for (int x = 0; x < 128; ++x) {
            // Two whole waves across the width make each line end at the height where it began.
            // The lines lie at 16, 48, 80 and 112 and swing by 5.
            const float y = 16.0f + 32 * k + 5 * std::sin(static_cast<float>(x) / 128.0f * 2 * kPi * 2);
            Disc(t, static_cast<float>(x), y, 2, Color(1, 1, 1, 0.6f));
        }
}

// ---- the party night ----

void Bunting(Texture2D& t) {
    t.Fill(kClear);
    const Color flags[] = {Hex(0xe94f4f), Hex(0xf2c14e), Hex(0x4a83d6), Hex(0x6fb56a), Hex(0xba68c8)};
    Stroke(t, 0, 118, 512, 118, 3, Hex(0x6b4a2e));
    for (int k = 0; k < 12; ++k) {
        // Flags are 42 apart and 34 wide, which leaves 8 between them. The last is centred at 483
        // and ends at 500, inside the 512 pixels of the cord.
        const float x = 21.0f + 42.0f * static_cast<float>(k);
        Polygon(t, {{x - 17, 118}, {x + 17, 118}, {x, 64}}, flags[k % 5]);
    }
}

void Balloons(Texture2D& t) {
    t.Fill(kClear);
    const Color colours[] = {Hex(0xe94f4f), Hex(0x4a83d6), Hex(0xf2c14e)};
    const float xs[] = {80, 128, 176}, ys[] = {270, 310, 262};
    // The strings all meet at (128, 20) and are drawn before the balloons, which then cover the
    // upper ends.
    for (int k = 0; k < 3; ++k) Stroke(t, xs[k], ys[k] - 40, 128, 20, 2, Hex(0x887766));
    for (int k = 0; k < 3; ++k) {
        OutlinedEllipse(t, xs[k], ys[k], 38, 46, colours[k], 2);
        Ellipse(t, xs[k] - 14, ys[k] + 16, 8, 12, Color(1, 1, 1, 0.55f));
        Polygon(t, {{xs[k] - 6, ys[k] - 48}, {xs[k] + 6, ys[k] - 48}, {xs[k], ys[k] - 40}}, colours[k]);
    }
}

void Banner(Texture2D& t) {
    t.Fill(kClear);
    OutlinedRound(t, 8, 12, static_cast<float>(t.width() - 8), static_cast<float>(t.height() - 12), 14, Hex(0x8f2f4f));
    RoundBox(t, 18, 22, static_cast<float>(t.width() - 18), static_cast<float>(t.height() - 22), 10, Hex(0xb23a5f));
    // The board follows the picture's size, but the stars are placed for a width of 512: they run
    // from 60 to 452, with the middle one at 256. Each is turned a little further than the last.
    for (int k = 0; k < 5; ++k) Star(t, 60.0f + 98.0f * static_cast<float>(k), t.height() / 2.0f, 20, 8, Hex(0xf2c14e), 0.2f * k);
}

// ---- icons of decoration editing (64 x 64) ----

void BrushIcon(Texture2D& t) {
    t.Fill(kClear);
    Stroke(t, 14, 14, 40, 40, 10, kInk);
    Stroke(t, 14, 14, 40, 40, 6, Hex(0xc9a04a));
    // The head of the brush comes after the handle and covers its upper end, so the two look
    // joined.
    Polygon(t, {{36, 44}, {44, 36}, {58, 50}, {50, 58}}, kInk);
    Polygon(t, {{39, 44}, {44, 39}, {55, 50}, {50, 55}}, Hex(0xe94f4f));
}

void CrossIcon(Texture2D& t) {
    t.Fill(kClear);
    OutlinedDisc(t, 32, 32, 26, Hex(0xd8393e), 2);
    Stroke(t, 20, 20, 44, 44, 7, Color::white());
    Stroke(t, 44, 20, 20, 44, 7, Color::white());
}

void SpotGlow(Texture2D& t) {
    t.Fill(kClear);
    const float c = static_cast<float>(t.width()) / 2;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            // The distance is measured in radii, so 1 is the edge of the circle. Opacity falls
            // from 0.55 in the middle to 0 there; halfway out it is 0.55 * 0.75 = 0.41. Pixels
            // outside stay clear.
            const float d = std::hypot(x - c, y - c) / c;
            if (d < 1.0f) t.SetPixel(x, y, Color(1.0f, 0.95f, 0.6f, 0.55f * (1.0f - d * d)));
        }
    Ring(t, c, c, c - 6, c - 2, Color(1.0f, 0.9f, 0.4f, 0.9f));
}

struct Recipe {
    const char* name;
    int width, height;
    // A std::function takes plain functions as well as the small lambdas that fix a parameter,
    // such as the trophy's size or the velvet's colour.
    std::function<void(Texture2D&)> draw;
    // Times the picture repeats across and up in its room version ("<name>_room"): the room's
    // meshes show a picture once over each face.
    int repeatX = 0, repeatY = 0;
};

// Copies the tile by taking each position's remainder, so the seams match only if the tile's own
// edges do. The oak floor, 8 by 6 times 128, comes out at 1024 x 768. Both counts must be above
// zero.
void SaveRepeated(const Texture2D& tile, int nx, int ny, const std::filesystem::path& path) {
    Texture2D out(tile.width() * nx, tile.height() * ny);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.SetPixel(x, y, tile.GetPixel(x % tile.width(), y % tile.height()));
    Save(out, path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: decorationart <data folder>\n";
        return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "Decorations";
    // Each name becomes the file name, and the sizes belong to the recipes: most of their
    // coordinates are fixed numbers, so a changed size here needs a changed drawing too.
    const std::vector<Recipe> recipes = {
        {"small_cactus", 256, 256, Cactus},
        {"small_lava_lamp", 256, 256, LavaLamp},
        {"small_bonsai", 256, 256, Bonsai},
        {"small_dice_tower", 256, 256, DiceTower},
        {"small_snow_globe", 256, 256, SnowGlobe},
        {"small_fishbowl", 256, 256, Fishbowl},
        {"small_easel", 256, 256, Easel},
        {"island_coconut_lamp", 256, 256, CoconutLamp},
        {"island_trophy", 256, 256, [](Texture2D& t) { Trophy(t, false); }},
        {"island_grand_trophy", 256, 384, [](Texture2D& t) { Trophy(t, true); }},
        {"big_fern", 256, 384, Fern},
        {"big_gumball", 256, 384, Gumball},
        {"big_standing_lamp", 256, 384, StandingLamp},
        {"big_knight", 256, 384, Knight},
        {"big_wind_chime", 256, 384, WindChime},
        {"island_driftwood", 256, 384, Driftwood},
        {"poster_mountain", 192, 256, MountainPrint},
        {"poster_night_market", 192, 256, NightMarket},
        {"poster_pennant", 192, 256, Pennant},
        {"poster_map", 192, 256, AntiqueMap},
        {"poster_royal", 192, 256, RoyalPortrait},
        {"island_mask", 192, 256, CarvedMask},
        {"rug_round_sky", 256, 256, RoundRug},
        {"rug_welcome", 256, 160, WelcomeMat},
        {"rug_runner", 256, 128, StripedRunner},
        {"rug_star", 256, 192, StarRug},
        {"rug_patchwork", 256, 192, PatchworkRug},
        {"floor_oak", 128, 128, OakBoards, 8, 6},
        {"floor_checker", 128, 128, CheckerTiles, 7, 5},
        {"floor_terracotta", 128, 128, TerracottaTiles, 7, 5},
        {"floor_parquet", 128, 128, Parquet, 8, 6},
        {"wall_plaster", 128, 128, PlainPlaster},
        {"wall_swatch", 128, 128, Swatch},
        {"wall_mint_stripes", 128, 128, MintStripes, 4, 4},
        {"wall_rose_dots", 128, 128, RoseDots, 4, 4},
        {"wall_navy_panels", 128, 128, NavyPanels, 4, 4},
        {"curtain_crimson", 128, 128, [](Texture2D& t) { Velvet(t, Hex(0xa8232f)); }},
        {"curtain_forest_check", 128, 128, CheckFabric, 2, 3},
        {"curtain_lace", 128, 128, Lace, 3, 1},
        {"curtain_ocean", 128, 128, OceanBlind},
        {"party_bunting", 512, 128, Bunting},
        {"party_balloons", 256, 384, Balloons},
        {"party_banner", 512, 128, Banner},
        {"icon_brush", 64, 64, BrushIcon},
        {"icon_cross", 64, 64, CrossIcon},
        {"spot_glow", 128, 128, SpotGlow},
    };
    for (const Recipe& r : recipes) {
        // The picture starts out transparent. Recipes such as Cactus() rely on that and never fill
        // the background themselves.
        Texture2D t(r.width, r.height, kClear);
        r.draw(t);
        Save(t, dir / (std::string(r.name) + ".png"));
        // Only repeatX is tested, so a recipe that sets it has to set repeatY too. The single tile
        // is saved in either case.
        if (r.repeatX > 0) SaveRepeated(t, r.repeatX, r.repeatY, dir / (std::string(r.name) + "_room.png"));
    }
    // Counts the recipes, so the additional room versions aren't part of the number.
    std::cout << "wrote " << recipes.size() << " pictures to " << dir.string() << "\n";
    return 0;
}
