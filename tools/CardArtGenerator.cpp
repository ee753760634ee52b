// Generates the card pictures into the data folder: the art of every card of the card file, an
// icon per ability and per set, the fifteen card frames, the power numbers 0 to 10, the card
// overlays (wear, shine, torn name, trending flame, back, booster sheen), the room's weather
// pictures and curtains, the letter paper, and the newspaper
// pictures and account portraits of the news file. Every picture comes from the data and the
// seed, so a run with the same seed paints the same pictures.
//
//   cardart <data folder> [--seed N]
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "CardArtPainter.h"
#include "CardCanvas.h"
#include "PictureDrawing.h"
#include "engine/format/Json.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/File.h"
#include "engine/ui/RichText.h"
#include "engine/ui/sdl/TtfFontProvider.h"
#include "game/core/JsonHelper.h"

using engine::Color;
using engine::Texture2D;

namespace {
using cardart::Canvas;
using cardart::Pt;
using pictures::Box;
using pictures::Disc;
using pictures::Lcg;
using pictures::Mix;
using pictures::Save;

const Color kColours[] = {Color(0.2f, 0.62f, 0.35f), Color(0.2f, 0.42f, 0.8f), Color(0.93f, 0.74f, 0.22f),
                          Color(0.55f, 0.3f, 0.76f), Color(0.2f, 0.2f, 0.25f)};
const Color kRarityTrim[] = {Color(0.74f, 0.75f, 0.78f), Color(0.9f, 0.74f, 0.36f), Color(0.86f, 0.5f, 0.95f)};

void SaveCanvas(const Canvas& c, const std::filesystem::path& path) { Save(*c.Halved().ToTexture(), path); }

// ---- letters from the system's fonts ----

std::shared_ptr<engine::TtfFontProvider>& Fonts() {
    static std::shared_ptr<engine::TtfFontProvider> fonts = engine::TtfFontProvider::Open(engine::TtfFontProvider::Settings::FromEnvironment());
    return fonts;
}

// Writes the text centred on (cx, cy) of a y-up canvas, at the pixel size, with a rim.
void Letters(Canvas& c, const std::string& text, float cx, float cy, int pixelSize, const Color& colour, const Color& rim,
             float rimWidth) {
    auto& fonts = Fonts();
    if (!fonts) throw std::runtime_error("the pictures need the DejaVu fonts (fonts-dejavu-core)");
    const auto parsed = engine::RichText::Parse(text, colour, static_cast<float>(pixelSize), true, false);
    struct Placed {
        engine::GlyphImage g;
        float x;
    };
    std::vector<Placed> glyphs;
    float pen = 0.0f;
    for (const auto& ch : parsed.characters) {
        engine::GlyphImage g;
        if (fonts->Glyph(ch.codepoint, pixelSize, true, g) && g.atlas) glyphs.push_back({g, pen});
        pen += fonts->Advance(ch.codepoint, static_cast<float>(pixelSize), true);
    }
    const auto metrics = fonts->Metrics(static_cast<float>(pixelSize), true);
    Canvas layer(c.width(), c.height());
    const float left = cx - pen / 2, baseline = cy - (metrics.ascent - metrics.descent) / 2;
    for (const Placed& p : glyphs) {
        const auto& atlas = *p.g.atlas;
        const int ax = static_cast<int>(p.g.u0 * static_cast<float>(atlas.width()));
        const int ay = static_cast<int>(p.g.v0 * static_cast<float>(atlas.height()));
        const int x0 = static_cast<int>(std::lround(left + p.x + p.g.bearingX));
        const int top = static_cast<int>(std::lround(baseline + p.g.bearingY));
        for (int y = 0; y < static_cast<int>(p.g.height); ++y)
            for (int x = 0; x < static_cast<int>(p.g.width); ++x) {
                const float a = static_cast<float>(atlas.GetPixel32(ax + x, atlas.height() - 1 - (ay + y)).a) / 255.0f;
                layer.Blend(x0 + x, top - y, colour, a);
            }
    }
    c.Over(rimWidth > 0 ? layer.Outlined(rimWidth, rim) : layer);
}

// ---- card art ----

void CardArt(const Types::JsonCard& card, int set, std::uint32_t seed, const std::filesystem::path& dir) {
    cardart::CardArtInput in;
    in.id = card.id, in.colour = card.colour, in.rarity = card.rarity, in.set = set, in.name = card.name, in.seed = seed;
    SaveCanvas(cardart::PaintCardArt(in), dir / (card.image + ".png"));
}

// ---- frames: 250 x 350, painted at twice that; boxes are given in frame pixels from the top left ----

struct FrameBox {
    float x, y, w, h;
};
// The painted canvas is y-up at twice the frame's pixels.
float PX(float x) { return x * 2; }
float PY(float y) { return (350 - y) * 2; }
void BoxAt(Canvas& c, FrameBox b, const Color& colour, float round = 0.0f) {
    c.Rect(PX(b.x), PY(b.y + b.h), PX(b.x + b.w), PY(b.y), colour, round * 2);
}

// The colour's mark: a leaf, a wave, a sun, a star, a shard.
void Emblem(Canvas& c, int colour, float x, float y, float r, const Color& ink) {
    switch (colour) {
        case 0:
            c.Ellipse(x, y, r, r * 0.5f, ink, 0.7f);
            c.Line(x - r * 0.7f, y - r * 0.7f, x + r * 0.7f, y + r * 0.7f, r * 0.08f, cardart::Shade(ink, -0.4f));
            break;
        case 1:
            for (int i = 0; i < 2; ++i)
                for (int k = 0; k < 10; ++k) {
                    const float t = static_cast<float>(k) / 9.0f;
                    c.Disc(x - r + 2 * r * t, y + r * 0.4f - static_cast<float>(i) * r * 0.6f + r * 0.25f * std::sin(t * 6.28f), r * 0.12f, ink);
                }
            break;
        case 2:
            c.Disc(x, y, r * 0.5f, ink);
            for (int i = 0; i < 8; ++i) {
                const float a = 0.785f * static_cast<float>(i);
                c.Line(x + r * 0.65f * std::cos(a), y + r * 0.65f * std::sin(a), x + r * std::cos(a), y + r * std::sin(a), r * 0.1f, ink);
            }
            break;
        case 3: {
            std::vector<Pt> star;
            for (int i = 0; i < 10; ++i) {
                const float a = 1.5708f + 0.6283f * static_cast<float>(i), k = i % 2 ? 0.42f : 1.0f;
                star.push_back({x + r * k * std::cos(a), y + r * k * std::sin(a)});
            }
            c.Polygon(star, ink);
            break;
        }
        default:
            c.Polygon({{x, y + r}, {x + r * 0.55f, y}, {x, y - r}, {x - r * 0.55f, y}}, ink);
            c.Line(x, y + r * 0.6f, x, y - r * 0.6f, r * 0.08f, cardart::Shade(ink, 0.4f));
            break;
    }
}

void Frame(int rarity, int colour, const std::filesystem::path& dir) {
    static const char* const rarities[] = {"Common ", "Uncommon ", "Rare "};
    static const char* const colours[] = {"Green", "Blue", "Yellow", "Purple", "Black"};
    Canvas c(500, 700);
    const Color body = kColours[colour], trim = kRarityTrim[rarity];
    const Color parchment = Mix(Color(0.97f, 0.94f, 0.86f), body, 0.12f);
    // The rim in the rarity's metal, the body in the colour's light.
    c.Rect(0, 0, 500, 700, cardart::Shade(trim, -0.35f), 26);
    c.Rect(4, 4, 496, 696, trim, 24);
    if (rarity == 2)
        for (int i = 0; i < 12; ++i)
            c.Line(0, 60.0f * static_cast<float>(i), 500, 60.0f * static_cast<float>(i) + 300, 10, cardart::Alpha(Color::HSVToRGB(0.08f * static_cast<float>(i), 0.5f, 1.0f), 0.3f));
    c.Rect(14, 14, 486, 686, cardart::Shade(body, -0.45f), 16);
    c.Rect(18, 18, 482, 682, body, 14);
    c.VerticalGradient(18, 682, cardart::Alpha(cardart::Shade(body, -0.25f), 0.6f), cardart::Alpha(cardart::Shade(body, 0.25f), 0.6f), 12);
    // The colour's pattern on the body, faint.
    Lcg rng{static_cast<std::uint32_t>(colour * 31 + 7)};
    const Color faint = cardart::Alpha(cardart::Shade(body, colour == 4 ? 0.25f : -0.3f), 0.35f);
    for (int i = 0; i < 14; ++i) Emblem(c, colour, 30 + 440 * rng.Next(), 30 + 640 * rng.Next(), 10 + 10 * rng.Next(), faint);
    // Title banner between the power and the ability.
    BoxAt(c, {44, 8, 162, 34}, cardart::Shade(trim, -0.35f), 8);
    BoxAt(c, {46, 10, 158, 30}, parchment, 7);
    // Power and ability circles.
    c.Disc(PX(26), PY(26), 48, cardart::Shade(trim, -0.4f));
    c.Disc(PX(26), PY(26), 44, trim);
    c.Disc(PX(26), PY(26), 38, Color(0.13f, 0.12f, 0.15f));
    c.Disc(PX(224), PY(26), 44, cardart::Shade(trim, -0.4f));
    c.Disc(PX(224), PY(26), 40, trim);
    c.Disc(PX(224), PY(26), 34, Color(0.96f, 0.94f, 0.88f));
    // The art window with its inset rim.
    BoxAt(c, {12, 42, 226, 158}, cardart::Shade(trim, -0.35f), 3);
    BoxAt(c, {14, 44, 222, 154}, trim, 2);
    BoxAt(c, {16, 46, 218, 150}, Color(0.1f, 0.1f, 0.12f));
    // The type line: rarity gems in the middle.
    BoxAt(c, {16, 200, 218, 22}, cardart::Shade(body, -0.5f), 4);
    for (int i = 0; i <= rarity; ++i) {
        const float x = PX(125 + (static_cast<float>(i) - static_cast<float>(rarity) / 2.0f) * 16), y = PY(211);
        c.Polygon({{x, y + 14}, {x + 10, y}, {x, y - 14}, {x - 10, y}}, cardart::Shade(trim, -0.3f));
        c.Polygon({{x, y + 10}, {x + 7, y}, {x, y - 10}, {x - 7, y}}, cardart::Shade(trim, 0.25f));
    }
    // The text box, and the artist's line under it.
    BoxAt(c, {14, 224, 222, 94}, cardart::Shade(trim, -0.35f), 6);
    BoxAt(c, {16, 226, 218, 90}, parchment, 5);
    Emblem(c, colour, PX(125), PY(271), 64, cardart::Alpha(cardart::Shade(body, colour == 4 ? 0.3f : 0.0f), 0.12f));
    BoxAt(c, {16, 320, 218, 20}, cardart::Shade(body, -0.5f), 4);
    Emblem(c, colour, PX(222), PY(330), 14, cardart::Shade(trim, 0.2f));
    SaveCanvas(c, dir / (std::string(rarities[rarity]) + colours[colour] + ".png"));
}

// Power numbers: light figures with a dark rim, on nothing (the frame's dark circle is behind).
void Number(int value, const std::filesystem::path& dir) {
    Canvas c(128, 128);
    Letters(c, std::to_string(value), 64, 64, value >= 10 ? 70 : 88, Color(0.99f, 0.96f, 0.86f), Color(0.1f, 0.08f, 0.1f), 5);
    SaveCanvas(c, dir / (std::to_string(value) + ".png"));
}

// Ability icons: a mark of the ability on a disc of its own colour.
void AbilityIcon(const Types::CardAbility& a, const std::filesystem::path& dir) {
    Canvas c(128, 128);
    static const Color discs[] = {Color(0.62f, 0.16f, 0.18f), Color(0.3f, 0.45f, 0.68f), Color(0.45f, 0.22f, 0.6f),
                                  Color(0.25f, 0.58f, 0.3f), Color(0.18f, 0.55f, 0.62f), Color(0.32f, 0.12f, 0.38f)};
    const Color disc = discs[static_cast<std::size_t>(a.id) % 6], ink(0.98f, 0.95f, 0.85f);
    c.Disc(64, 64, 62, cardart::Shade(disc, -0.4f));
    c.Disc(64, 64, 56, disc);
    switch (a.id % 6) {
        case 0:  // Ambush: two crossed daggers
            for (int s = -1; s <= 1; s += 2) {
                c.Taper(64 - 30.0f * static_cast<float>(s), 28, 64 + 26.0f * static_cast<float>(s), 100, 7, 2, ink);
                c.Line(64 - 36.0f * static_cast<float>(s), 44, 64 - 14.0f * static_cast<float>(s), 30, 4, cardart::Shade(ink, -0.3f));
            }
            break;
        case 1:  // Bulwark: a shield
            c.Polygon({{30, 100}, {98, 100}, {96, 60}, {64, 22}, {32, 60}}, ink);
            c.Polygon({{40, 92}, {88, 92}, {86, 62}, {64, 34}, {42, 62}}, disc);
            c.Line(64, 88, 64, 40, 4, ink);
            break;
        case 2:  // Siphon: a drop pulled into a spiral
            c.Polygon({{64, 106}, {86, 64}, {42, 64}}, ink);
            c.Disc(64, 56, 24, ink);
            c.Ring(64, 56, 11, 5, disc);
            break;
        case 3:  // Bloom: a flower
            for (int i = 0; i < 6; ++i) {
                const float ang = 1.0472f * static_cast<float>(i);
                c.Ellipse(64 + 22 * std::cos(ang), 64 + 22 * std::sin(ang), 17, 11, ink, ang);
            }
            c.Disc(64, 64, 12, Color(0.98f, 0.78f, 0.25f));
            break;
        case 4:  // Tempest: a lightning bolt
            c.Polygon({{72, 108}, {40, 62}, {62, 62}, {52, 20}, {90, 72}, {68, 72}}, Color(1.0f, 0.9f, 0.35f));
            break;
        default: {  // Hex: an eye in a ring of points
            for (int i = 0; i < 5; ++i) {
                const float ang = 1.5708f + 1.2566f * static_cast<float>(i);
                c.Disc(64 + 38 * std::cos(ang), 64 + 38 * std::sin(ang), 5, ink);
            }
            c.Ellipse(64, 64, 28, 15, ink);
            c.Disc(64, 64, 11, Color(0.7f, 0.2f, 0.8f));
            c.Disc(64, 64, 5, Color(0.08f, 0.05f, 0.1f));
            break;
        }
    }
    SaveCanvas(c, dir / (a.name + ".png"));
}

// Set icons: the set's symbol on a disc in its booster colour.
void SetIcon(const Types::SetJson& s, const std::filesystem::path& dir) {
    Color colour(0.5f, 0.5f, 0.5f);
    Color::TryParseHtmlString(s.setBoosterColour, colour);
    Canvas c(128, 128);
    c.Disc(64, 64, 62, cardart::Shade(colour, -0.45f));
    c.Disc(64, 64, 55, colour);
    c.Disc(52, 78, 22, cardart::Alpha(Color(1, 1, 1), 0.25f));
    const std::string symbol = Types::Set::SymbolOf(s.name);
    Letters(c, symbol, 64, 64, 70, Color(1, 1, 1), cardart::Shade(colour, -0.6f), 4);
    SaveCanvas(c, dir / (s.symbol + ".png"));
}

// ---- overlays ----

void Overlays(std::uint32_t seed, const std::filesystem::path& dir) {
    cardart::Rng r{cardart::Hash(seed, 77u)};
    {  // the wear of a Used card: scuffs, a crease, worn corners, a stain
        Canvas c(500, 700);
        for (int i = 0; i < 40; ++i) {
            const float x = r.Range(20, 480), y = r.Range(20, 680), len = r.Range(8, 40), ang = r.Range(0, 3.14f);
            c.Line(x, y, x + len * std::cos(ang), y + len * std::sin(ang), r.Range(0.8f, 1.6f), Color(1, 1, 1, r.Range(0.25f, 0.55f)));
        }
        const float y0 = r.Range(200, 500);
        c.Line(0, y0, 500, y0 + r.Range(-120, 120), 2.5f, Color(1, 1, 1, 0.45f));
        c.Line(0, y0 - 4, 500, y0 - 4 + r.Range(-110, 110), 1.5f, Color(0.2f, 0.15f, 0.1f, 0.3f));
        for (const Pt corner : {Pt{0, 0}, Pt{500, 0}, Pt{0, 700}, Pt{500, 700}}) c.Glow(corner.x, corner.y, 60, Color(1, 1, 1, 0.6f));
        c.Glow(r.Range(120, 380), r.Range(150, 550), 50, Color(0.55f, 0.4f, 0.2f, 0.25f));
        SaveCanvas(c, dir / "damage.png");
    }
    {  // the shine of a shiny card: rainbow bands across it and a few sparkles
        Canvas c(500, 700);
        for (int i = -14; i < 28; ++i) {
            const float x = 40.0f * static_cast<float>(i);
            const Color band = Color::HSVToRGB(std::fmod(0.07f * static_cast<float>(i + 20), 1.0f), 0.55f, 1.0f);
            c.Polygon({{x, 0}, {x + 40, 0}, {x + 40 + 420, 700}, {x + 420, 700}}, cardart::Alpha(band, i % 3 == 0 ? 0.55f : 0.28f));
        }
        for (int i = 0; i < 24; ++i) {
            const float x = r.Range(10, 490), y = r.Range(10, 690), s = r.Range(4, 10);
            c.Line(x - s, y, x + s, y, 1.2f, Color(1, 1, 1, 0.9f));
            c.Line(x, y - s, x, y + s, 1.2f, Color(1, 1, 1, 0.9f));
        }
        SaveCanvas(c, dir / "shine.png");
    }
    {  // a torn strip over the name
        Canvas c(324, 76);
        std::vector<Pt> strip{{0, 10}};
        for (float x = 0; x <= 324; x += 12) strip.push_back({x, r.Range(2, 14)});
        for (float x = 324; x >= 0; x -= 12) strip.push_back({x, r.Range(62, 74)});
        c.Polygon(strip, Color(0.93f, 0.9f, 0.82f));
        std::vector<Pt> rip;
        for (float x = 0; x <= 324; x += 9) rip.push_back({x, 38 + r.Range(-8, 8)});
        for (std::size_t i = 1; i < rip.size(); ++i) c.Line(rip[i - 1].x, rip[i - 1].y, rip[i].x, rip[i].y, 3, Color(0.35f, 0.28f, 0.22f));
        SaveCanvas(c, dir / "tear.png");
    }
    {  // a soft light, tinted by whoever shows it
        Canvas c(128, 128);
        c.Glow(64, 64, 64, Color(1, 1, 1, 1));
        SaveCanvas(c, dir / "glow.png");
    }
    {  // the trending flame
        Canvas c(128, 128);
        c.Polygon({{64, 124}, {98, 60}, {92, 24}, {64, 6}, {36, 24}, {30, 60}}, Color(0.95f, 0.35f, 0.1f));
        c.Polygon({{70, 96}, {86, 52}, {80, 26}, {64, 14}, {48, 26}, {44, 52}}, Color(1.0f, 0.65f, 0.15f));
        c.Polygon({{64, 64}, {74, 40}, {70, 24}, {64, 20}, {58, 24}, {54, 40}}, Color(1.0f, 0.92f, 0.5f));
        SaveCanvas(c.Outlined(3, Color(0.35f, 0.1f, 0.05f)), dir / "flame.png");
    }
    {  // the back of a card
        Canvas c(500, 700);
        c.Rect(0, 0, 500, 700, Color(0.55f, 0.45f, 0.25f), 26);
        c.Rect(14, 14, 486, 686, Color(0.12f, 0.14f, 0.28f), 16);
        for (int i = -20; i < 30; ++i) c.Line(30.0f * static_cast<float>(i), 0, 30.0f * static_cast<float>(i) + 700, 700, 2, Color(0.22f, 0.25f, 0.45f, 0.6f));
        c.Rect(40, 40, 460, 660, cardart::Alpha(Color(0.12f, 0.14f, 0.28f), 0.5f), 12);
        c.Disc(250, 350, 120, Color(0.55f, 0.45f, 0.25f));
        c.Disc(250, 350, 104, Color(0.16f, 0.18f, 0.36f));
        std::vector<Pt> star;
        for (int i = 0; i < 16; ++i) {
            const float a = 1.5708f + 0.3927f * static_cast<float>(i), k = i % 2 ? 0.38f : 1.0f;
            star.push_back({250 + 92 * k * std::cos(a), 350 + 92 * k * std::sin(a)});
        }
        c.Polygon(star, Color(0.95f, 0.82f, 0.45f));
        SaveCanvas(c, dir / "back.png");
    }
    {  // a booster's foil sheen
        Canvas c(500, 700);
        c.Polygon({{0, 420}, {0, 560}, {500, 260}, {500, 120}}, Color(1, 1, 1, 0.35f));
        c.Polygon({{0, 600}, {0, 640}, {500, 340}, {500, 300}}, Color(1, 1, 1, 0.25f));
        for (int i = 0; i < 9; ++i) {
            const float x = 30 + 55.0f * static_cast<float>(i);
            c.Line(x, 20, x + r.Range(-8, 8), 680, 1.2f, Color(1, 1, 1, 0.12f));
        }
        SaveCanvas(c, dir / "sheen.png");
    }
}

// A newspaper page: masthead, headline and column lines, and a picture of the news's kind (the
// picture's name: rise, fall, trend, tournament, ban, unban, domino).
void Newspaper(const std::string& kind, const std::filesystem::path& path) {
    Texture2D t(160, 120, Color(0.94f, 0.92f, 0.86f));
    const Color ink(0.16f, 0.15f, 0.14f), grey(0.62f, 0.6f, 0.56f);
    Box(t, 6, 100, 154, 114, ink);                             // masthead
    Box(t, 6, 88, 120, 94, grey);                              // headline
    for (int y = 10; y < 80; y += 8) Box(t, 84, y, 154, y + 3, grey);  // column
    Box(t, 6, 10, 78, 80, Color(0.82f, 0.8f, 0.74f));          // picture box
    const float cx = 42, cy = 45;
    if (kind == "rise" || kind == "fall") {
        const bool up = kind == "rise";
        const Color c = up ? Color(0.0f, 0.76f, 0.68f) : Color(1.0f, 0.0f, 0.33f);
        for (int row = 0; row < 40; ++row) {
            const int half = up ? (40 - row) / 2 : row / 2;
            Box(t, static_cast<int>(cx) - half, 25 + row, static_cast<int>(cx) + half + 1, 26 + row, c);
        }
    } else if (kind == "trend") {
        Disc(t, cx, cy - 8, 18, Color(0.95f, 0.45f, 0.1f));
        Disc(t, cx, cy + 4, 12, Color(1.0f, 0.7f, 0.2f));
        Disc(t, cx, cy + 12, 6, Color(1.0f, 0.92f, 0.5f));
    } else if (kind == "tournament") {
        const Color gold(0.93f, 0.76f, 0.2f);
        Disc(t, cx, cy + 8, 16, gold);
        Box(t, static_cast<int>(cx) - 3, 24, static_cast<int>(cx) + 3, 44, gold);
        Box(t, static_cast<int>(cx) - 14, 18, static_cast<int>(cx) + 14, 24, gold);
    } else if (kind == "ban" || kind == "unban") {
        const Color c = kind == "ban" ? Color(0.85f, 0.1f, 0.15f) : Color(0.1f, 0.65f, 0.3f);
        Disc(t, cx, cy, 24, c);
        Disc(t, cx, cy, 17, Color(0.82f, 0.8f, 0.74f));
        if (kind == "ban")
            for (int i = -16; i <= 16; ++i) Disc(t, cx + i, cy - i, 3, c);
    } else {  // domino: a row of falling blocks
        for (int i = 0; i < 5; ++i)
            for (int row = 0; row < 36; ++row) {
                const int x = 12 + i * 12 + row * i / 12;
                Box(t, x, 22 + row, x + 6, 23 + row, Mix(ink, Color(0.3f, 0.42f, 0.8f), i / 4.0f));
            }
    }
    Save(t, path);
}

// A news account's portrait: rings in a colour drawn from its name.
void AccountPortrait(const std::string& name, const std::filesystem::path& path) {
    std::uint32_t seed = 2166136261u;
    for (unsigned char ch : name) seed = (seed ^ ch) * 16777619u;
    Lcg rng{seed};
    Texture2D t(64, 64, Color(0, 0, 0, 0));
    const Color base = Color::HSVToRGB(rng.Next(), 0.55f, 0.85f);
    Disc(t, 32, 32, 30, Mix(base, Color::black(), 0.35f));
    Disc(t, 32, 32, 24, base);
    Disc(t, 32, 38, 9, Color(0.96f, 0.9f, 0.8f));  // head
    Disc(t, 32, 16, 13, Color(0.96f, 0.9f, 0.8f));  // shoulders
    Save(t, path);
}

// ---- the room's weather and the letter paper ----

void RoomPictures(std::uint32_t seed, const std::filesystem::path& dir) {
    cardart::Rng r{cardart::Hash(seed, 91u)};
    const auto cloud = [](Canvas& c, float x, float y, float s, const Color& col) {
        c.Ellipse(x, y, 34 * s, 12 * s, col);
        c.Disc(x - 12 * s, y + 7 * s, 13 * s, col);
        c.Disc(x + 10 * s, y + 10 * s, 16 * s, col);
    };
    {  // the sky in the windows, clear
        Canvas c(256, 320);
        c.VerticalGradient(0, 320, Color(0.75f, 0.88f, 0.98f), Color(0.35f, 0.6f, 0.92f), 10);
        for (int i = 0; i < 4; ++i) cloud(c, r.Range(20, 236), r.Range(120, 300), r.Range(0.8f, 1.4f), Color(1, 1, 1, 0.92f));
        c.Rect(0, 0, 256, 70, Color(0.45f, 0.55f, 0.5f));  // the rooftops across the street
        for (float x = 0; x < 256; x += 52) c.Rect(x + 6, 60, x + 40, 96, Color(0.5f, 0.4f, 0.38f));
        SaveCanvas(c, dir / "sky_clear.png");
    }
    {  // and rainy
        Canvas c(256, 320);
        c.VerticalGradient(0, 320, Color(0.62f, 0.65f, 0.7f), Color(0.38f, 0.41f, 0.48f), 10);
        for (int i = 0; i < 6; ++i) cloud(c, r.Range(0, 256), r.Range(150, 310), r.Range(1.0f, 1.8f), Color(0.5f, 0.52f, 0.58f, 0.95f));
        c.Rect(0, 0, 256, 70, Color(0.32f, 0.36f, 0.36f));
        for (float x = 0; x < 256; x += 52) c.Rect(x + 6, 60, x + 40, 96, Color(0.34f, 0.3f, 0.3f));
        for (int i = 0; i < 70; ++i) {
            const float x = r.Range(0, 256), y = r.Range(0, 320);
            c.Line(x, y, x - 6, y - 22, 1.0f, Color(0.85f, 0.9f, 1.0f, 0.55f));
        }
        SaveCanvas(c, dir / "sky_rainy.png");
    }
    {  // rain on the panes, seen from inside
        Canvas c(256, 320);
        for (int i = 0; i < 26; ++i) {
            float x = r.Range(8, 248), y = r.Range(40, 312);
            const float len = r.Range(20, 90);
            c.Disc(x, y, r.Range(2.5f, 4.5f), Color(0.9f, 0.95f, 1.0f, 0.75f));
            for (float k = 0; k < len; k += 3) c.Disc(x + std::sin(k * 0.08f) * 2, y - k, 1.4f, Color(0.9f, 0.95f, 1.0f, 0.45f));
        }
        for (int i = 0; i < 60; ++i) c.Disc(r.Range(0, 256), r.Range(0, 320), r.Range(1.0f, 2.2f), Color(0.92f, 0.96f, 1.0f, 0.6f));
        SaveCanvas(c, dir / "window_rain.png");
    }
    {  // a falling streak of rain in the street
        Canvas c(16, 64);
        for (int y = 0; y < 64; ++y) c.Line(8, static_cast<float>(y), 8, static_cast<float>(y) + 1, 2.2f, Color(0.85f, 0.9f, 1.0f, static_cast<float>(y) / 64.0f * 0.8f));
        SaveCanvas(c, dir / "rain_streak.png");
    }
    {  // the window curtains: folds of a warm cloth with a hem
        Canvas c(512, 256);
        for (int x = 0; x < 512; ++x) {
            const float fold = 0.5f + 0.5f * std::sin(static_cast<float>(x) * 0.09f) * std::sin(static_cast<float>(x) * 0.013f + 1.0f);
            const Color cloth = cardart::Mix(Color(0.45f, 0.12f, 0.14f), Color(0.78f, 0.26f, 0.24f), fold);
            for (int y = 0; y < 256; ++y) c.at(x, y) = cloth;
        }
        c.Rect(0, 0, 512, 16, Color(0.88f, 0.72f, 0.35f));
        c.Rect(0, 240, 512, 256, Color(0.35f, 0.24f, 0.18f));
        for (float x = 8; x < 512; x += 32) c.Disc(x, 244, 5, Color(0.8f, 0.65f, 0.3f));
        SaveCanvas(c, dir / "curtain.png");
    }
    // The evening's sky over the shop front and the street under it, in each weather.
    const auto exterior = [&](const std::string& name, Color low, Color high, bool rain, bool night) {
        Canvas c(512, 128);
        c.VerticalGradient(0, 128, low, high, 12);
        if (night) for (int i = 0; i < (rain ? 0 : 60); ++i) c.Disc(r.Range(0, 512), r.Range(30, 128), r.Range(0.8f, 1.8f), Color(1, 1, 0.9f, 0.9f));
        if (!night && !rain) c.Glow(r.Range(80, 430), 20, 90, Color(1.0f, 0.8f, 0.4f, 0.9f));
        if (rain) {
            for (int i = 0; i < 8; ++i) cloud(c, r.Range(0, 512), r.Range(60, 125), r.Range(1.2f, 2.2f), cardart::Alpha(cardart::Shade(high, -0.2f), 0.9f));
            for (int i = 0; i < 120; ++i) {
                const float x = r.Range(0, 512), y = r.Range(0, 128);
                c.Line(x, y, x - 4, y - 14, 0.9f, Color(0.85f, 0.9f, 1.0f, 0.5f));
            }
        }
        SaveCanvas(c, dir / (name + ".png"));
    };
    exterior("sky_sunset_clear", Color(0.98f, 0.62f, 0.35f), Color(0.45f, 0.3f, 0.6f), false, false);
    exterior("sky_sunset_rainy", Color(0.6f, 0.5f, 0.5f), Color(0.3f, 0.3f, 0.4f), true, false);
    exterior("sky_night_clear", Color(0.12f, 0.1f, 0.3f), Color(0.02f, 0.03f, 0.1f), false, true);
    exterior("sky_night_rainy", Color(0.14f, 0.14f, 0.2f), Color(0.05f, 0.05f, 0.08f), true, true);
    const auto street = [&](const std::string& name, Color ground, Color glow, bool rain) {
        Canvas c(512, 128);
        c.VerticalGradient(0, 128, ground, cardart::Shade(ground, 0.15f), 8);
        for (int i = 0; i < 6; ++i) c.Glow(r.Range(0, 512), r.Range(40, 110), r.Range(30, 60), cardart::Alpha(glow, 0.5f));
        if (rain)
            for (int i = 0; i < 10; ++i) {
                const float x = r.Range(0, 512), y = r.Range(10, 90);
                c.Ellipse(x, y, r.Range(20, 50), r.Range(4, 9), Color(0.6f, 0.7f, 0.85f, 0.5f));
                c.Ellipse(x - 4, y + 1, r.Range(8, 14), 2, Color(1, 1, 1, 0.4f));
            }
        SaveCanvas(c, dir / (name + ".png"));
    };
    street("street_sunset_clear", Color(0.35f, 0.3f, 0.32f), Color(1.0f, 0.7f, 0.4f), false);
    street("street_sunset_rainy", Color(0.28f, 0.29f, 0.34f), Color(0.9f, 0.75f, 0.5f), true);
    street("street_night_clear", Color(0.12f, 0.12f, 0.16f), Color(1.0f, 0.85f, 0.5f), false);
    street("street_night_rainy", Color(0.1f, 0.11f, 0.15f), Color(0.9f, 0.8f, 0.55f), true);
}

void LetterPictures(std::uint32_t seed, const std::filesystem::path& dir) {
    cardart::Rng r{cardart::Hash(seed, 93u)};
    {  // writing paper: cream, ruled, a little foxed
        Canvas c(720, 960);
        c.Rect(0, 0, 720, 960, Color(0.97f, 0.94f, 0.86f), 10);
        for (float y = 120; y < 860; y += 56) c.Line(60, y, 660, y, 1.4f, Color(0.55f, 0.65f, 0.8f, 0.45f));
        c.Line(100, 40, 100, 920, 1.4f, Color(0.85f, 0.4f, 0.4f, 0.5f));
        for (int i = 0; i < 10; ++i) c.Glow(r.Range(0, 720), r.Range(0, 960), r.Range(30, 90), Color(0.8f, 0.65f, 0.4f, 0.12f));
        SaveCanvas(c, dir / "paper.png");
    }
    {  // the palace's border, laid over the paper
        Canvas c(720, 960);
        c.Rect(14, 14, 706, 946, Color(0.72f, 0.55f, 0.2f), 12);
        // Clear the middle again: the border is a frame.
        for (int y = 30; y < 930; ++y)
            for (int x = 30; x < 690; ++x) c.at(x, y) = Color(0, 0, 0, 0);
        for (float t = 40; t < 690; t += 36) {
            c.Disc(t, 22, 5, Color(0.95f, 0.82f, 0.4f));
            c.Disc(t, 938, 5, Color(0.95f, 0.82f, 0.4f));
        }
        SaveCanvas(c, dir / "royal_border.png");
    }
    {  // a wax seal with a crown
        Canvas c(192, 192);
        for (int i = 0; i < 14; ++i) {
            const float a = 0.4488f * static_cast<float>(i);
            c.Disc(96 + 70 * std::cos(a), 96 + 70 * std::sin(a), 20, Color(0.62f, 0.1f, 0.12f));
        }
        c.Disc(96, 96, 74, Color(0.7f, 0.12f, 0.14f));
        c.Ring(96, 96, 56, 5, Color(0.5f, 0.06f, 0.08f));
        c.Polygon({{56, 72}, {136, 72}, {146, 122}, {118, 98}, {96, 132}, {74, 98}, {46, 122}}, Color(0.5f, 0.06f, 0.08f));
        SaveCanvas(c, dir / "seal.png");
    }
}

std::string Read(const std::filesystem::path& p) { return engine::File::ReadAllText(p.string()); }

void NewsPictures(const std::filesystem::path& data) {
    const auto news = engine::Json::Parse(Read(data / "scenes" / "zedoRoda" / "news.json"), "news");
    for (const auto& t : news.at("templates")) {
        const std::filesystem::path key = t.at("newspaperImage").get<std::string>();
        Newspaper(key.filename().string(), data / (key.string() + ".png"));
    }
    for (const auto& a : news.at("accounts")) {
        const std::string key = a.at("accountImage").get<std::string>();
        AccountPortrait(a.at("accountName").get<std::string>(), data / (key + ".png"));
    }
}
}  // namespace

int main(int argc, char** argv) {
    std::uint32_t seed = 20240611u;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--seed") {
            seed = static_cast<std::uint32_t>(std::strtoul(args[i + 1].c_str(), nullptr, 10));
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            break;
        }
    if (args.size() != 1) {
        std::cerr << "usage: cardart <data folder> [--seed N]\n";
        return 2;
    }
    const std::filesystem::path data = args[0];
    try {
        const auto cards = JsonHelper::FromJson<Types::JsonCard>(Read(data / "cardList.json"), "cardList");
        const auto sets = JsonHelper::FromJson<Types::SetJson>(Read(data / "setList.json"), "setList");
        std::vector<int> setOf(cards.size(), 0);
        for (const auto& s : sets)
            for (int id : s.cards)
                if (id >= 0 && static_cast<std::size_t>(id) < setOf.size()) setOf[static_cast<std::size_t>(id)] = s.id;
        for (const auto& c : cards) CardArt(c, setOf[static_cast<std::size_t>(c.id)], seed, data / "CardArt" / "Production");
        for (const auto& a : JsonHelper::FromJson<Types::CardAbility>(Read(data / "abilities.json"), "abilities"))
            AbilityIcon(a, data / "CardAbilities");
        for (const auto& s : sets) SetIcon(s, data / "Set Icons");
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c) Frame(r, c, data / "CardTemplates");
        for (int v = 0; v <= 10; ++v) Number(v, data / "CardNumbers");
        Overlays(seed, data / "CardOverlays");
        RoomPictures(seed, data / "Room");
        LetterPictures(seed, data / "Letters");
        NewsPictures(data);
    } catch (const std::exception& e) {
        std::cerr << "cardart: " << e.what() << '\n';
        return 1;
    }
    Fonts().reset();
    return 0;
}
