// Generates the cast's pictures into the data folder: a dialogue portrait for every named
// character, walking, idle and slimed frames for every character's figure and for the looks of
// the generated customers, the bird's frames, the shop keeper's costumes and the helper's
// figures. Everything is drawn from discs, boxes and triangles with colours fixed per character,
// so the pictures are the same on every run.
//
//   castart <data folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Texture2D.h"

using engine::Color;
using engine::Texture2D;
namespace fs = std::filesystem;
using Picture = std::shared_ptr<Texture2D>;

namespace {

Color Mix(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }
Color Rgb(int r, int g, int b) { return Color(r / 255.0f, g / 255.0f, b / 255.0f); }
const Color kClear(0, 0, 0, 0);
// The dark tone for plain eyes, spectacle rims, the bird's eye and the phone receiver.
const Color kInk = Rgb(40, 30, 35);

// Creates the folders on the way, so callers can save in whatever order they like. A failed write
// throws with the path in the message; main catches it and ends the run.
void Save(const Picture& picture, const fs::path& path) {
    const Texture2D& t = *picture;
    fs::create_directories(path.parent_path());
    std::string error;
    if (!engine::PngCodec::WriteFile(path.string(), t.EncodeToPNG(), error)) throw std::runtime_error(path.string() + ": " + error);
}

// Paints c over the pixel with coverage a (0..1), keeping what lies under a see-through colour.
void Blend(Texture2D& t, int x, int y, const Color& c, float a) {
    // Shape calls this for its whole bounding box, and pixels outside the outline arrive with zero
    // or negative coverage. This test drops them, along with coordinates off the picture.
    if (a <= 0.0f || x < 0 || y < 0 || x >= t.width() || y >= t.height()) return;
    // Coverage grows past 1 deep inside a shape (20.5 at a distance of -20), so it is capped
    // before the colour's own alpha is applied.
    a = std::min(1.0f, a) * c.a;
    const Color under = t.GetPixel(x, y);
    // Straight-alpha compositing: goo of alpha 0.85 over an opaque pixel gives outA 1 and a mix of
    // 85% goo and 15% of what lay beneath. On a clear pixel the new colour is kept whole and only
    // its alpha is reduced.
    const float outA = a + under.a * (1.0f - a);
    if (outA <= 0.0f) return;
    const auto channel = [&](float top, float bottom) { return (top * a + bottom * under.a * (1.0f - a)) / outA; };
    t.SetPixel(x, y, Color(channel(c.r, under.r), channel(c.g, under.g), channel(c.b, under.b), outA));
}

// Every shape is a signed distance (negative inside), painted with a one-pixel soft edge.
void Shape(Texture2D& t, float x0, float y0, float x1, float y1, const Color& c, const std::function<float(float, float)>& distance) {
    // The box is rounded outward and widened by a pixel so the soft edge is not cut off, then
    // clipped to the texture. Shapes can therefore run over the border, as the portrait's
    // shoulders do.
    const int xa = std::max(0, static_cast<int>(std::floor(x0)) - 1), xb = std::min(t.width() - 1, static_cast<int>(std::ceil(x1)) + 1);
    const int ya = std::max(0, static_cast<int>(std::floor(y0)) - 1), yb = std::min(t.height() - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) Blend(t, x, y, c, 0.5f - distance(x + 0.5f, y + 0.5f));
}

void Ellipse(Texture2D& t, float cx, float cy, float rx, float ry, const Color& c) {
    Shape(t, cx - rx, cy - ry, cx + rx, cy + ry, c, [=](float x, float y) {
        // Both radii must be above zero, since they divide here. The distance is scaled by the
        // smaller radius, so it is exact only for circles: the 18 by 3 ground shadow fades out 3
        // pixels past its long ends but half a pixel past its top.
        const float dx = (x - cx) / rx, dy = (y - cy) / ry;
        return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
    });
}

void Disc(Texture2D& t, float cx, float cy, float r, const Color& c) { Ellipse(t, cx, cy, r, r, c); }

// A box with rounded corners of radius r.
void Box(Texture2D& t, float x0, float y0, float x1, float y1, const Color& c, float r = 0.0f) {
    // hx and hy are the half extents of the box without its rounding, so the corners must come in
    // ascending order and r may be at most half the shorter side. The portrait's neck, 30 by 34
    // with r = 8, gives 7 and 9.
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
    Shape(t, x0, y0, x1, y1, c, [=](float x, float y) {
        // On the middle of that neck's right edge qx is 15 - 7 = 8 and qy is -9, so the distance
        // is 8 + 0 - 8 = 0, exactly on the outline. The min term matters for points inside the
        // inner box, where both are negative.
        const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    });
}

void Triangle(Texture2D& t, float ax, float ay, float bx, float by, float cx, float cy, const Color& c) {
    // Signed distance to the endless line through two corners, negative on the left of the
    // direction of travel. The corners must differ, or len is zero.
    const auto edge = [](float px, float py, float x0, float y0, float x1, float y1) {
        const float ex = x1 - x0, ey = y1 - y0, len = std::hypot(ex, ey);
        return ((px - x0) * ey - (py - y0) * ex) / len;
    };
    // The cross product tells which way round the corners run. Clockwise ones flip the sign, so
    // callers may list them in either direction, as the mirrored wings do.
    const float orient = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax) > 0 ? 1.0f : -1.0f;
    Shape(t, std::min({ax, bx, cx}), std::min({ay, by, cy}), std::max({ax, bx, cx}), std::max({ay, by, cy}), c, [=](float x, float y) {
        // A point is inside when it lies on the inner side of all three lines, so the largest
        // distance decides. Tips stay pointed because no distance to the corner itself is taken.
        return std::max({orient * edge(x, y, ax, ay, bx, by), orient * edge(x, y, bx, by, cx, cy), orient * edge(x, y, cx, cy, ax, ay)});
    });
}

// A thick line with round ends.
void Line(Texture2D& t, float x0, float y0, float x1, float y1, float w, const Color& c) {
    Shape(t, std::min(x0, x1) - w, std::min(y0, y1) - w, std::max(x0, x1) + w, std::max(y0, y1) + w, c, [=](float x, float y) {
        // w is the full thickness, hence w / 2 in the result. h is the nearest place along the
        // segment, from 0 to 1; clamping it makes the round ends, and a zero length gives a plain
        // disc.
        const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
        const float h = len2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(x - x0 - dx * h, y - y0 - dy * h) - w / 2;
    });
}

// Picks the hair shapes in Head. Long also gets a panel behind the face, and Bald draws none, so
// the skin shows.
enum class Hair { Short, Long, Bun, Spiky, Curly, Bald, Quiff };
// Additions a person may wear, up to two at once. Head draws all of these but the apron, which
// belongs to Portrait and Figure because it lies on the body.
enum class Extra { None, Beard, Glasses, Cap, Moustache, Hood, Apron, Goatee };

// How a person looks: the same recipe draws the portrait and every frame of the figure.
struct Person {
    // main fills this struct by position, so moving or inserting a field shifts the whole table
    // there. The trousers colour also serves the skirt, the cap and, lightened, the apron; the
    // shirt colour serves the hood.
    Color backdrop, skin, hair, shirt, trousers, shoes;
    Hair hairStyle = Hair::Short;
    Extra extra = Extra::None;
    Extra extra2 = Extra::None;
    bool skirt = false;
    bool glowingEyes = false;
};

// Looks in both slots, so it does not matter which one holds an extra.
bool Has(const Person& p, Extra e) { return p.extra == e || p.extra2 == e; }

// The head at (cx, cy), radius r, seen from the front (or from behind, without the face).
void Head(Texture2D& t, const Person& p, float cx, float cy, float r, bool front, float lookX = 0.0f) {
    const Color hairDark = Mix(p.hair, Color::black(), 0.25f);
    // Painted before the skin disc, so the face covers the middle and the hair shows at the sides
    // and below. The hood works the same way: at 1.35 r it leaves a rim of about a third of the
    // radius.
    if (p.hairStyle == Hair::Long) Box(t, cx - r * 1.1f, cy - r * 1.3f, cx + r * 1.1f, cy + r * 0.6f, hairDark, r * 0.5f);
    if (Has(p, Extra::Hood)) Ellipse(t, cx, cy + r * 0.05f, r * 1.35f, r * 1.35f, p.shirt);
    Disc(t, cx, cy, r, p.skin);
    if (!front) {
        // From behind, hair covers nearly the whole head. It is raised by 0.1 r and ends at 0.85 r
        // below the centre, which leaves a sliver of skin at the neck.
        if (p.hairStyle != Hair::Bald) Ellipse(t, cx, cy + r * 0.1f, r * 1.02f, r * 0.95f, p.hair);
        if (Has(p, Extra::Cap)) Box(t, cx - r * 1.05f, cy + r * 0.35f, cx + r * 1.05f, cy + r * 1.05f, p.trousers, r * 0.4f);
        return;
    }
    switch (p.hairStyle) {
        case Hair::Short:
        case Hair::Long:
            Ellipse(t, cx, cy + r * 0.68f, r * 1.02f, r * 0.45f, p.hair);
            break;
        case Hair::Bun:
            Disc(t, cx, cy + r * 1.15f, r * 0.45f, p.hair);
            Ellipse(t, cx, cy + r * 0.7f, r * 1.0f, r * 0.42f, p.hair);
            break;
        case Hair::Spiky:
            // Five spikes with bases 0.4 r apart and tips 0.45 r apart, so they fan outward. The
            // ellipse afterwards hides the joins between their bases.
            for (int i = -2; i <= 2; ++i)
                Triangle(t, cx + i * r * 0.4f - r * 0.3f, cy + r * 0.4f, cx + i * r * 0.4f + r * 0.3f, cy + r * 0.4f, cx + i * r * 0.45f,
                         cy + r * 1.45f, p.hair);
            Ellipse(t, cx, cy + r * 0.68f, r, r * 0.4f, p.hair);
            break;
        case Hair::Curly:
            for (int i = 0; i < 7; ++i) {
                // Seven curls from 9 to 171 degrees, 27 degrees apart, on a flattened arc lifted
                // above the eyes.
                const float a = 3.14159f * (0.05f + 0.9f * i / 6.0f);
                Disc(t, cx + std::cos(a) * r * 0.95f, cy + std::sin(a) * r * 0.8f + r * 0.3f, r * 0.36f, p.hair);
            }
            break;
        case Hair::Bald:
            break;
        case Hair::Quiff:
            Ellipse(t, cx, cy + r * 0.7f, r * 1.0f, r * 0.4f, p.hair);
            Triangle(t, cx - r * 0.5f, cy + r * 0.8f, cx + r * 0.6f, cy + r * 0.7f, cx + r * 0.9f, cy + r * 1.7f, p.hair);
            Triangle(t, cx - r * 0.1f, cy + r * 0.8f, cx + r * 0.7f, cy + r * 0.8f, cx + r * 0.3f, cy + r * 1.9f, Mix(p.hair, Color::white(), 0.3f));
            break;
    }
    // The lower limit keeps eyes visible on very small heads. The two radii drawn here, 13 and 52,
    // give 1.82 and 7.28 and do not reach it.
    const float ex = r * 0.36f, ey = cy + r * 0.02f, er = std::max(1.2f, r * 0.14f);
    const Color eye = p.glowingEyes ? Rgb(250, 90, 60) : kInk;
    // lookX moves the eyes, glasses, mouth and moustache while the skull, hair, beard and goatee
    // stay put; that shift alone makes the face seem turned.
    Disc(t, cx - ex + lookX, ey, er, eye);
    Disc(t, cx + ex + lookX, ey, er, eye);
    if (Has(p, Extra::Glasses)) {
        for (float side : {-1.0f, 1.0f}) {
            // Dark rim, pale lens, then the pupil again, because the lens has just covered the
            // eye. The new pupil is always ink, so a glowing eye colour would not show through
            // glasses.
            Disc(t, cx + side * ex + lookX, ey, er * 2.4f, kInk);
            Disc(t, cx + side * ex + lookX, ey, er * 1.8f, Mix(p.skin, Color::white(), 0.35f));
            Disc(t, cx + side * ex + lookX, ey, er, kInk);
        }
    }
    // Comes before the mouth, which overlaps it and would otherwise be hidden. The moustache comes
    // after the mouth for the opposite reason: it hangs over the upper lip.
    if (Has(p, Extra::Beard)) Ellipse(t, cx, cy - r * 0.72f, r * 0.72f, r * 0.36f, p.hair);
    const Color mouth = Mix(p.skin, Rgb(150, 40, 50), 0.7f);
    Ellipse(t, cx + lookX, cy - r * 0.45f, r * 0.28f, std::max(1.0f, r * 0.1f), mouth);
    if (Has(p, Extra::Goatee)) Triangle(t, cx - r * 0.25f, cy - r * 0.6f, cx + r * 0.25f, cy - r * 0.6f, cx, cy - r * 1.15f, p.hair);
    if (Has(p, Extra::Moustache)) Ellipse(t, cx + lookX, cy - r * 0.3f, r * 0.45f, std::max(1.0f, r * 0.14f), p.hair);
    // Last, so the cap lies over the hair. Its peak reaches from -0.2 r to 1.5 r and so points to
    // the right.
    if (Has(p, Extra::Cap)) {
        Box(t, cx - r * 1.05f, cy + r * 0.4f, cx + r * 1.05f, cy + r * 1.1f, p.trousers, r * 0.4f);
        Box(t, cx - r * 0.2f, cy + r * 0.35f, cx + r * 1.5f, cy + r * 0.55f, Mix(p.trousers, Color::black(), 0.3f), r * 0.1f);
    }
}

// A dialogue portrait: a round backdrop and the person's head and shoulders.
Picture Portrait(const Person& p) {
    Picture picture = Texture2D::Create(256, 256, kClear);
    Texture2D& t = *picture;
    // The darker disc is 8 pixels larger than the one on top, which leaves a rim.
    Disc(t, 128, 128, 120, Mix(p.backdrop, Color::black(), 0.25f));
    Disc(t, 128, 128, 112, p.backdrop);
    // The shoulders are the top of a large ellipse whose lower part falls below the picture and is
    // clipped.
    Ellipse(t, 128, 20, 92, 70, p.shirt);
    if (Has(p, Extra::Apron)) Box(t, 92, 0, 164, 70, Mix(p.trousers, Color::white(), 0.2f), 10);
    // The neck runs up to 104 while the chin sits at 140 - 52 = 88. Head is painted afterwards and
    // covers the overlap, so no gap appears.
    Box(t, 113, 70, 143, 104, Mix(p.skin, Color::black(), 0.1f), 8);
    Head(t, p, 128, 140, 52, true);
    return picture;
}

// Chooses the view and the movement in Figure. Slimed counts as a front view, standing still.
enum class Pose { WalkingForward = 0, WalkingBackward = 1, IdleForward = 2, IdleBackward = 3, Slimed = 4 };

// One frame of a standing figure, 64 x 128, feet at the bottom.
Picture Figure(const Person& p, Pose pose, int frame) {
    Picture picture = Texture2D::Create(64, 128, kClear);
    Texture2D& t = *picture;
    const bool front = pose != Pose::WalkingBackward && pose != Pose::IdleBackward;
    const bool walking = pose == Pose::WalkingForward || pose == Pose::WalkingBackward;
    // Subtracted from the heights of the body, arms and head, so the second idle frame sinks by
    // 1.5 pixels while the feet stay planted.
    const float bob = (pose == Pose::IdleForward || pose == Pose::IdleBackward) && frame == 1 ? 1.5f : 0.0f;
    // Multiplied by side below, so the legs move in opposite directions. Frame 0 puts the feet at
    // 32 - 6 - 5 = 21 and 32 + 6 + 5 = 43, and the other frame brings them together at 31 and 33.
    const float stride = walking ? (frame == 0 ? 5.0f : -5.0f) : 0.0f;
    Ellipse(t, 32, 4, 18, 3, Color(0, 0, 0, 0.25f));
    // Legs and shoes.
    for (float side : {-1.0f, 1.0f}) {
        const float x = 32 + side * 6, swing = side * stride;
        // Trousers make thick legs in their own colour; a skirt leaves thin bare legs that start
        // lower, hidden at the top by the skirt painted next.
        if (!p.skirt) Line(t, x, 48, x + swing, 12, 9, p.trousers);
        else Line(t, x, 36, x + swing, 12, 5, p.skin);
        Ellipse(t, x + swing + (front ? 0 : 0), 8, 6, 3.5f, p.shoes);
    }
    // The shirt box covers everything above 44, so only the flared strip from 34 up to there
    // remains visible.
    if (p.skirt) Triangle(t, 16, 34, 48, 34, 32, 68 - bob, p.trousers);
    // Body and arms.
    Box(t, 18, 44 - bob, 46, 86 - bob, p.shirt, 8);
    if (Has(p, Extra::Apron) && front) Box(t, 22, 40 - bob, 42, 78 - bob, Mix(p.trousers, Color::white(), 0.3f), 4);
    for (float side : {-1.0f, 1.0f}) {
        // The arms swing against the legs at 0.6 of the stride: with the feet apart the hands move
        // 3 pixels inward, to 17 and 47.
        const float swing = walking ? -side * stride * 0.6f : 0.0f;
        // Slightly darker than the shirt so the arm stands out from the body.
        Line(t, 32 + side * 16, 82 - bob, 32 + side * 18 + swing, 56 - bob, 7, Mix(p.shirt, Color::black(), 0.15f));
        Disc(t, 32 + side * 18 + swing, 54 - bob, 3.5f, p.skin);
    }
    Box(t, 28, 84 - bob, 36, 94 - bob, Mix(p.skin, Color::black(), 0.1f), 2);
    Head(t, p, 32, 104 - bob, 13, front);
    if (pose == Pose::Slimed) {
        // Green goo over the head and shoulders, dripping.
        const Color goo(0.35f, 0.85f, 0.3f, 0.85f);
        // Painted after the finished figure, and partly see-through so the face still shows a
        // little.
        Ellipse(t, 32, 112, 17, 9, goo);
        // The drips start inside the goo cap, 7 pixels apart, and i % 3 makes them uneven: they
        // end at 92, 83, 74, 92 and 83.
        for (int i = 0; i < 5; ++i) Line(t, 18 + i * 7, 110, 18 + i * 7, 92 - (i % 3) * 9, 4, goo);
    }
    return picture;
}

// Writes one person's eight frames, named by pose and frame number. Walking and the front idle
// have two frames; the back idle and the slimed pose have one.
void Figures(const Person& p, const fs::path& dir) {
    Save(Figure(p, Pose::WalkingForward, 0), dir / "WalkingForward_0.png");
    Save(Figure(p, Pose::WalkingForward, 1), dir / "WalkingForward_1.png");
    Save(Figure(p, Pose::WalkingBackward, 0), dir / "WalkingBackward_0.png");
    Save(Figure(p, Pose::WalkingBackward, 1), dir / "WalkingBackward_1.png");
    Save(Figure(p, Pose::IdleForward, 0), dir / "IdleForward_0.png");
    Save(Figure(p, Pose::IdleForward, 1), dir / "IdleForward_1.png");
    Save(Figure(p, Pose::IdleBackward, 0), dir / "IdleBackward_0.png");
    Save(Figure(p, Pose::Slimed, 0), dir / "Slimed_0.png");
}

// The bird, 128 x 128: a round body, wings held or raised, the crest down or up.
Picture Bird(bool crestUp, bool flap, int frame, float scale = 1.0f, float cx = 64, float cy = 52) {
    Picture picture = Texture2D::Create(static_cast<int>(128 * scale), static_cast<int>(128 * scale), kClear);
    Texture2D& t = *picture;
    const float s = scale;
    // The position is given on the unscaled 128 grid and must be scaled before it is used, like
    // the other measures here. At scale 1.6 the picture is 204 wide, and cx = 60 becomes 96.
    cx *= s;
    cy *= s;
    const Color body = Rgb(245, 238, 232), shade = Rgb(222, 205, 205), crest = Rgb(250, 178, 70), beak = Rgb(70, 66, 80);
    const Color cheek = Rgb(245, 150, 160);
    Ellipse(t, cx, 10 * s, 28 * s, 5 * s, Color(0, 0, 0, 0.25f));
    // Feet and tail.
    for (float side : {-1.0f, 1.0f}) Line(t, cx + side * 8 * s, 26 * s, cx + side * 10 * s, 12 * s, 4 * s, Rgb(120, 110, 120));
    // The tail and wings go in before the body, which then hides their roots.
    Triangle(t, cx - 10 * s, cy - 20 * s, cx + 10 * s, cy - 20 * s, cx + 22 * s, cy - 44 * s, shade);
    // Wings: against the body at rest, up and out while flapping.
    const float lift = flap ? (frame % 2 == 0 ? 26.0f : 8.0f) : 0.0f;
    for (float side : {-1.0f, 1.0f}) {
        if (flap) Triangle(t, cx + side * 18 * s, cy + 4 * s, cx + side * 18 * s, cy - 16 * s, cx + side * 52 * s, cy + lift * s, shade);
        else Ellipse(t, cx + side * 24 * s, cy - 6 * s, 10 * s, 22 * s, shade);
    }
    Ellipse(t, cx, cy - 4 * s, 28 * s, 32 * s, body);
    // Head, crest, eye, cheek, beak.
    const float hx = cx + 4 * s, hy = cy + 34 * s;
    // The crest fans up from the back of the head, or lies back along it.
    for (int i = 0; i < 4; ++i) {
        // Angles past 90 degrees point left, away from the beak. Raised, the feathers stand at 95,
        // 111, 127 and 143 degrees and shorten from 30 to 21; lowered, they lie at 150 to 180 and
        // shorten from 24 to 18.
        const float degrees = crestUp ? 95.0f + 16.0f * i : 150.0f + 10.0f * i;
        const float a = degrees * 3.14159f / 180.0f, len = (crestUp ? 30.0f - 3.0f * i : 24.0f - 2.0f * i) * s;
        Line(t, hx - 4 * s, hy + 10 * s, hx - 4 * s + std::cos(a) * len, hy + 10 * s + std::sin(a) * len, 7 * s, crest);
    }
    // Covers the roots of the crest feathers, so the head must follow them.
    Disc(t, hx, hy, 20 * s, body);
    // A resting bird closes its eye in the second frame; a flapping one keeps it open.
    const bool blink = !flap && frame == 1;
    if (blink) Line(t, hx + 2 * s, hy + 4 * s, hx + 10 * s, hy + 4 * s, 2.5f * s, kInk);
    else Disc(t, hx + 6 * s, hy + 4 * s, 4 * s, kInk);
    Disc(t, hx + 8 * s, hy - 6 * s, 5 * s, cheek);
    Triangle(t, hx + 14 * s, hy + 2 * s, hx + 14 * s, hy - 10 * s, hx + 27 * s, hy - 6 * s, beak);
    return picture;
}

Picture BirdPortrait() {
    Picture picture = Texture2D::Create(256, 256, kClear);
    Texture2D& t = *picture;
    const Color backdrop = Rgb(120, 190, 210);
    Disc(t, 128, 128, 120, Mix(backdrop, Color::black(), 0.25f));
    Disc(t, 128, 128, 112, backdrop);
    const Picture bird = Bird(true, false, 0, 1.6f, 60, 48);
    for (int y = 0; y < bird->height(); ++y)
        for (int x = 0; x < bird->width(); ++x) {
            const Color c = bird->GetPixel(x, y);
            // The alpha goes in as coverage with an opaque colour because Blend multiplies the
            // two. Passing c unchanged would square it and thin the shadow from 0.25 to about
            // 0.06. The offset of 26 and 20 keeps the 204-pixel bird inside the 256 frame.
            Blend(t, x + 26, y + 20, Color(c.r, c.g, c.b, 1.0f), c.a);
        }
    return picture;
}

// The human helper wrapped in the transformation's white light.
Picture LightFigure() {
    Picture picture = Texture2D::Create(64, 128, kClear);
    Texture2D& t = *picture;
    // From large and faint to small and strong: the first is 30 by 62 at alpha 0.18, the last 10
    // by 27 at 0.68. Each lies over the ones before, so the light gathers toward the middle.
    for (int i = 0; i < 6; ++i) Ellipse(t, 32, 64, 30.0f - i * 4, 62.0f - i * 7, Color(1, 1, 0.92f, 0.18f + i * 0.1f));
    Ellipse(t, 32, 60, 12, 40, Color(1, 0.97f, 0.9f, 0.9f));
    Disc(t, 32, 106, 11, Color(1, 0.97f, 0.9f, 0.95f));
    return picture;
}

// The name becomes the portrait's file name and the folder for the figures, so it must be valid as
// both.
struct NamedPerson {
    const char* name;
    Person person;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: castart <data folder>\n";
        // Exit codes: 2 for wrong usage, 1 when something fails while drawing or saving, 0 when
        // the run completes.
        return 2;
    }
    const fs::path cast = fs::path(argv[1]) / "Cast";
    // A failure stops the run at that point; pictures saved before it stay on disk.
    try {
        const Color skinA = Rgb(242, 204, 176), skinB = Rgb(214, 160, 120), skinC = Rgb(150, 100, 70), skinD = Rgb(96, 62, 44);
        const Color shoes = Rgb(60, 48, 45);
        // The row order matters: the shop keeper is fetched below as people[8], so new rows belong
        // at the end. Colours run backdrop, skin, hair, shirt, trousers, shoes, and Extra::None
        // fills the slots before a skirt or glowing eyes.
        const std::vector<NamedPerson> people = {
            {"Davo", {Rgb(240, 160, 90), skinB, Rgb(110, 70, 40), Rgb(200, 80, 50), Rgb(70, 80, 110), shoes, Hair::Short, Extra::Beard}},
            {"Rizir", {Rgb(90, 190, 180), skinA, Rgb(40, 35, 40), Rgb(60, 120, 170), Rgb(50, 50, 60), shoes, Hair::Long}},
            {"Bee", {Rgb(245, 210, 90), skinC, Rgb(235, 200, 110), Rgb(250, 170, 60), Rgb(90, 70, 60), shoes, Hair::Curly, Extra::Glasses}},
            {"Aoife", {Rgb(130, 200, 120), skinA, Rgb(200, 80, 40), Rgb(90, 150, 90), Rgb(80, 60, 90), shoes, Hair::Bun, Extra::None, Extra::None, true}},
            {"Ridider", {Rgb(170, 130, 210), skinD, Rgb(235, 235, 240), Rgb(120, 70, 160), Rgb(40, 40, 50), shoes, Hair::Spiky}},
            {"Vuv", {Rgb(110, 150, 230), skinB, Rgb(60, 45, 35), Rgb(230, 220, 200), Rgb(60, 90, 70), shoes, Hair::Bald, Extra::Goatee}},
            {"Rarire", {Rgb(230, 110, 110), skinA, Rgb(90, 60, 40), Rgb(60, 80, 160), Rgb(200, 50, 50), shoes, Hair::Short, Extra::Cap}},
            {"Devevo", {Rgb(190, 180, 160), skinB, Rgb(200, 200, 205), Rgb(110, 90, 70), Rgb(70, 60, 55), shoes, Hair::Short, Extra::Moustache, Extra::Glasses}},
            {"Ziver", {Rgb(235, 190, 120), skinC, Rgb(30, 28, 32), Rgb(90, 130, 110), Rgb(140, 90, 60), shoes, Hair::Short, Extra::Apron, Extra::Glasses}},
            {"Zivuruv", {Rgb(70, 50, 90), skinA, Rgb(20, 20, 25), Rgb(50, 30, 70), Rgb(30, 25, 40), shoes, Hair::Bald, Extra::Hood, Extra::None, false, true}},
            {"Zeridoda Facing Right", {Rgb(120, 190, 210), skinA, Rgb(250, 178, 70), Rgb(245, 238, 232), Rgb(90, 90, 110), shoes, Hair::Quiff}},
            {"Human Zeridoda", {Rgb(120, 190, 210), skinA, Rgb(250, 178, 70), Rgb(245, 238, 232), Rgb(90, 90, 110), shoes, Hair::Quiff, Extra::Apron}},
            {"Vadevev", {Rgb(250, 215, 120), skinD, Rgb(20, 18, 22), Rgb(230, 120, 40), Rgb(40, 60, 110), shoes, Hair::Spiky, Extra::Glasses}},
        };
        for (const auto& [name, person] : people) {
            Picture portrait = Portrait(person);
            // This entry exists for its portrait alone, so it gets no figure frames below. The
            // shoulders and neck repeat Portrait's numbers, and a change there must be made here
            // as well.
            if (std::string(name) == "Zeridoda Facing Right") {
                // The same face turned to look right.
                portrait = Texture2D::Create(256, 256, kClear);
                Texture2D& t = *portrait;
                Disc(t, 128, 128, 120, Mix(person.backdrop, Color::black(), 0.25f));
                Disc(t, 128, 128, 112, person.backdrop);
                Ellipse(t, 128, 20, 92, 70, person.shirt);
                Box(t, 113, 70, 143, 104, Mix(person.skin, Color::black(), 0.1f), 8);
                // A lookX of 12 moves the eyes from 109.28 and 146.72 to 121.28 and 158.72.
                Head(t, person, 128, 140, 52, true, 12.0f);
            }
            Save(portrait, cast / "Portraits" / (std::string(name) + ".png"));
            if (std::string(name) != "Zeridoda Facing Right") Figures(person, cast / "Figures" / name);
        }
        // The bird has its own drawing code, so its portrait is not part of the table; its name
        // must stay distinct from the rows above.
        Save(BirdPortrait(), cast / "Portraits" / "Zeridoda.png");

        // The bird: idle (with a blink) and flapping, crest down and up.
        const struct {
            const char* name;
            bool crest, flap;
            // How many numbered files the state gets; the loop below saves ten pictures in total.
            int frames;
        } birdStates[] = {{"Idle", false, false, 2}, {"IdleCrestUp", true, false, 2}, {"Flap", false, true, 2}, {"FlapCrestUp", true, true, 4}};
        for (const auto& s : birdStates)
            for (int i = 0; i < s.frames; ++i) Save(Bird(s.crest, s.flap, i), cast / "Zeridoda" / (std::string(s.name) + "_" + std::to_string(i) + ".png"));
        Save(LightFigure(), cast / "Figures" / "Naked Zeridoda" / "IdleForward_0.png");

        // The shop keeper's two outfits, and each one's flat figure holding the phone.
        const Person shopKeeper = people[8].person;
        // A copy with another shirt and no apron. The glasses sit in extra2 and therefore stay on.
        Person weekend = shopKeeper;
        weekend.shirt = Rgb(200, 90, 120);
        weekend.extra = Extra::None;
        // The pair's text names the output folder. The temporary list lives until the loop ends,
        // so the references into it remain valid.
        for (const auto& [costume, person] : std::vector<std::pair<std::string, Person>>{{"Apron", shopKeeper}, {"Weekend", weekend}}) {
            Figures(person, cast / "Ziver" / costume);
            Picture phone = Figure(person, Pose::IdleForward, 0);
            // Drawn onto the finished frame: the head ends at 32 + 13 = 45, so a box starting at
            // 44 touches its side.
            Box(*phone, 44, 90, 52, 108, kInk, 2);  // the receiver at his ear
            // A raised forearm in the same darkened shirt colour as the sleeves, ending over the
            // lower part of the receiver.
            Line(*phone, 50, 80, 48, 96, 5, Mix(person.shirt, Color::black(), 0.15f));
            Save(phone, cast / "Ziver" / costume / "AtPhone.png");
        }
    } catch (const std::exception& e) {
        std::cerr << "castart: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
