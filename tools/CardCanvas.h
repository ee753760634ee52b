/*
 * Turns simple shapes into soft-edged pixels held as float colours with straight alpha. Ellipse,
 * Ring, Line, Rect and Polygon each supply a bounding box and a signed distance; Fill samples that
 * distance at pixel centres, turns it into coverage and hands it to Blend, which does the
 * compositing. A picture is built back to front, since later calls paint over earlier ones, and
 * separate canvases act as layers joined by Over and Outlined. Halved belongs after the painting,
 * and ToTexture last, when the pixels go to the engine. Hash and Rng supply repeatable numbers
 * from a seed.
 */
#pragma once
// A float painting surface for the card pictures: shapes with soft edges in a y-up pixel space,
// layers with outlines, and a final halving that smooths every edge. The card art is painted at
// twice its size and halved when saved.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace cardart {

using engine::Color;

struct Pt {
    float x, y;
};

inline Color Mix(const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }
// A negative f moves toward black, a positive one toward white: -0.3 is 30% of the way to black.
// Both targets carry c's own alpha, so shading leaves the opacity alone.
inline Color Shade(const Color& c, float f) { return f < 0 ? Mix(c, Color(0, 0, 0, c.a), -f) : Mix(c, Color(1, 1, 1, c.a), f); }
inline Color Alpha(Color c, float a) {
    c.a = a;
    return c;
}

class Canvas {
public:
    Canvas(int w, int h, Color fill = Color(0, 0, 0, 0)) : w_(w), h_(h), px_(static_cast<std::size_t>(w * h), fill) {}
    int width() const { return w_; }
    int height() const { return h_; }
    // Pixels lie row by row, so in a canvas 10 wide (3, 2) is index 23. There is no range check
    // here; callers must stay inside the canvas.
    Color& at(int x, int y) { return px_[static_cast<std::size_t>(y * w_ + x)]; }
    const Color& at(int x, int y) const { return px_[static_cast<std::size_t>(y * w_ + x)]; }

    // Paints c over the pixel with the given coverage.
    void Blend(int x, int y, const Color& c, float coverage) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        const float a = std::clamp(coverage, 0.0f, 1.0f) * c.a;
        if (a <= 0.0f) return;
        Color& d = at(x, y);
        // Source-over with straight alpha; dividing by outA takes the weighting back out. Opaque
        // red at half coverage on a clear pixel gives outA 0.5 and r = 0.5 / 0.5 = 1, so the edge
        // stays pure red at half strength instead of darkening.
        const float outA = a + d.a * (1.0f - a);
        if (outA <= 0.0f) return;
        d.r = (c.r * a + d.r * d.a * (1.0f - a)) / outA;
        d.g = (c.g * a + d.g * d.a * (1.0f - a)) / outA;
        d.b = (c.b * a + d.b * d.a * (1.0f - a)) / outA;
        d.a = outA;
    }

    // Every pixel whose centre has a signed distance d (negative inside) gets coverage from it.
    template <class Distance>
    void Fill(int x0, int y0, int x1, int y1, const Color& c, Distance&& distance) {
        // The corners are inclusive and get clipped to the canvas, so shapes may hang over the
        // border. A box wholly outside ends up with its start past its end and the loops do
        // nothing.
        x0 = std::max(0, x0), y0 = std::max(0, y0), x1 = std::min(w_ - 1, x1), y1 = std::min(h_ - 1, y1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                // Coverage ramps over one pixel around the outline: d = -0.5 gives 1, d = 0 gives
                // 0.5, and d = 0.5 or more paints nothing.
                if (d < 0.5f) Blend(x, y, c, 0.5f - d);
            }
    }

    void Ellipse(float cx, float cy, float rx, float ry, const Color& c, float angle = 0.0f) {
        // The minimum avoids a division by zero below and keeps a tiny dot visible.
        rx = std::max(rx, 0.5f), ry = std::max(ry, 0.5f);
        const float r = std::max(rx, ry) + 2;
        const float ca = std::cos(angle), sa = std::sin(angle);
        Fill(static_cast<int>(cx - r), static_cast<int>(cy - r), static_cast<int>(cx + r), static_cast<int>(cy + r), c,
             [&](float x, float y) {
                 const float dx = x - cx, dy = y - cy;
                 // Turns the offset into the ellipse's own axes and measures it in radii, so k is
                 // 1 on the outline.
                 const float u = (dx * ca + dy * sa) / rx, v = (-dx * sa + dy * ca) / ry;
                 const float k = std::sqrt(u * u + v * v);
                 // Exact for a circle, an estimate otherwise: with radii 20 and 10, a point 2
                 // pixels beyond the long end has k = 1.1 and d = 1, so the long ends are softer
                 // than the sides.
                 return (k - 1.0f) * std::min(rx, ry);
             });
    }
    void Disc(float cx, float cy, float r, const Color& c) { Ellipse(cx, cy, r, r, c); }
    void Ring(float cx, float cy, float r, float thickness, const Color& c) {
        Fill(static_cast<int>(cx - r - thickness), static_cast<int>(cy - r - thickness), static_cast<int>(cx + r + thickness),
             static_cast<int>(cy + r + thickness), c,
             [&](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - thickness * 0.5f; });
    }
    // A segment with round ends, r thick on each side.
    void Line(float x0, float y0, float x1, float y1, float r, const Color& c) {
        // The floor on len2 lets a segment of zero length work: t becomes 0 and a disc is painted
        // at the start point.
        const float dx = x1 - x0, dy = y1 - y0, len2 = std::max(dx * dx + dy * dy, 1e-6f);
        Fill(static_cast<int>(std::min(x0, x1) - r - 2), static_cast<int>(std::min(y0, y1) - r - 2),
             static_cast<int>(std::max(x0, x1) + r + 2), static_cast<int>(std::max(y0, y1) + r + 2), c, [&](float x, float y) {
                 const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f);
                 return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) - r;
             });
    }
    // A segment thinning from r0 to r1.
    void Taper(float x0, float y0, float x1, float y1, float r0, float r1, const Color& c) {
        // Lays discs about 2 pixels apart: a length of 40 gives 20 steps and 21 discs. They
        // overlap, so a see-through colour builds up along the stroke.
        const int steps = std::max(2, static_cast<int>(std::hypot(x1 - x0, y1 - y0) / 2.0f));
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r0 + (r1 - r0) * t, c);
        }
    }
    void Rect(float x0, float y0, float x1, float y1, const Color& c, float round = 0.0f) {
        // The absolute values allow the corners in either order. The rounding should not exceed
        // the smaller half extent.
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = std::fabs(x1 - x0) / 2, hy = std::fabs(y1 - y0) / 2;
        Fill(static_cast<int>(cx - hx - 2), static_cast<int>(cy - hy - 2), static_cast<int>(cx + hx + 2),
             static_cast<int>(cy + hy + 2), c, [&](float x, float y) {
                 // Measures from an inner box shrunk by the rounding, then grows it back. For a 20
                 // by 10 box with round 3, the middle of the right edge gives qx = 3, qy = -2 and
                 // d = 0, while the sharp corner gives 4.24 - 3 = 1.24 and stays unpainted.
                 const float qx = std::fabs(x - cx) - (hx - round), qy = std::fabs(y - cy) - (hy - round);
                 return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - round;
             });
    }
    void Polygon(const std::vector<Pt>& p, const Color& c) {
        if (p.size() < 3) return;
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Pt& q : p) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        Fill(static_cast<int>(x0 - 2), static_cast<int>(y0 - 2), static_cast<int>(x1 + 2), static_cast<int>(y1 + 2), c,
             [&](float x, float y) {
                 float d = 1e9f;
                 bool inside = false;
                 // j trails i by one and starts at the last point, which closes the outline
                 // without repeating the first point.
                 for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
                     const Pt a = p[i], b = p[j];
                     const float ex = b.x - a.x, ey = b.y - a.y, len2 = std::max(ex * ex + ey * ey, 1e-6f);
                     const float t = std::clamp(((x - a.x) * ex + (y - a.y) * ey) / len2, 0.0f, 1.0f);
                     d = std::min(d, std::hypot(x - (a.x + t * ex), y - (a.y + t * ey)));
                     // Even-odd test: each edge crossed to the right of the pixel flips inside, so
                     // an outline that overlaps itself can leave holes. Comparing with > on both
                     // ends counts a shared corner once and skips level edges.
                     if ((a.y > y) != (b.y > y) && x < ex * (y - a.y) / (ey == 0 ? 1e-6f : ey) + a.x) inside = !inside;
                 }
                 return inside ? -d : d;
             });
    }
    // A vertical blend over the rows y0..y1 (the rest of the picture keeps its colour).
    void VerticalGradient(float y0, float y1, const Color& bottom, const Color& top, int bands = 0) {
        for (int y = std::max(0, static_cast<int>(y0)); y < std::min(h_, static_cast<int>(std::ceil(y1))); ++y) {
            float t = (static_cast<float>(y) - y0) / std::max(1.0f, y1 - y0);
            // Dividing by bands - 1 lets the last band reach the top colour in full. With 4 bands,
            // t = 0.3 becomes floor(1.2) / 3 = 0.33 and t = 0.8 becomes 3 / 3 = 1. A single band
            // is all bottom colour.
            if (bands > 0) t = std::floor(t * static_cast<float>(bands)) / static_cast<float>(bands - 1 > 0 ? bands - 1 : 1);
            const Color c = Mix(bottom, top, t);
            for (int x = 0; x < w_; ++x) Blend(x, y, c, 1.0f);
        }
    }
    // A soft light around a point, fading to nothing at r.
    void Glow(float cx, float cy, float r, const Color& c) {
        for (int y = std::max(0, static_cast<int>(cy - r)); y <= std::min(h_ - 1, static_cast<int>(cy + r)); ++y)
            for (int x = std::max(0, static_cast<int>(cx - r)); x <= std::min(w_ - 1, static_cast<int>(cx + r)); ++x) {
                const float k = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) / r;
                // The falloff is squared, so halfway out a quarter of c.a remains. The alpha
                // travels as coverage with an opaque colour because Blend multiplies the two;
                // passing c itself would apply it twice.
                if (k < 1.0f) Blend(x, y, Color(c.r, c.g, c.b, 1.0f), c.a * (1.0f - k) * (1.0f - k));
            }
    }

    // Paints another surface of the same size over this one.
    void Over(const Canvas& layer, float opacity = 1.0f) {
        // The loop follows this canvas's size and reads the layer unchecked, so the layer must be
        // at least as large.
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const Color& c = layer.at(x, y);
                if (c.a > 0.0f) Blend(x, y, Color(c.r, c.g, c.b, 1.0f), c.a * opacity);
            }
    }
    // A rim of the colour, r pixels wide, around whatever the layer holds (under it).
    Canvas Outlined(float r, const Color& rim) const {
        Canvas out(w_, h_);
        const int k = static_cast<int>(std::ceil(r));
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                float best = 0.0f;
                for (int dy = -k; dy <= k && best < 1.0f; ++dy)
                    for (int dx = -k; dx <= k; ++dx) {
                        const int sx = x + dx, sy = y + dy;
                        if (sx < 0 || sy < 0 || sx >= w_ || sy >= h_) continue;
                        const float d = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
                        if (d > r + 0.5f) continue;
                        // Takes the strongest paint within reach, fading over the last pixel. For
                        // r = 2, an opaque neighbour 1 away gives 1, one 2 away gives 0.5.
                        best = std::max(best, at(sx, sy).a * std::clamp(r + 0.5f - d, 0.0f, 1.0f));
                    }
                if (best > 0.0f) out.at(x, y) = Alpha(rim, best * rim.a);
            }
        out.Over(*this);
        return out;
    }
    // Each pixel's colour times the factor where the layer has paint (shading inside a shape).
    void Tint(const Color& c, float amount) {
        for (Color& p : px_)
            if (p.a > 0.0f) {
                // Mix would blend the alpha too, so it is put back to keep the shape's edges. An
                // amount of 0 changes nothing and 1 gives c's colour outright.
                const float a = p.a;
                p = Mix(p, c, amount);
                p.a = a;
            }
    }

    // Half the size, each pixel the mean of four.
    Canvas Halved() const {
        // An odd last row or column is dropped by the integer division.
        Canvas out(w_ / 2, h_ / 2);
        for (int y = 0; y < out.h_; ++y)
            for (int x = 0; x < out.w_; ++x) {
                Color sum(0, 0, 0, 0);
                float alpha = 0.0f;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        const Color& c = at(2 * x + dx, 2 * y + dy);
                        // Colours are weighted by alpha so clear pixels do not darken the mean:
                        // one opaque red among three clear ones becomes pure red at alpha 0.25.
                        sum.r += c.r * c.a, sum.g += c.g * c.a, sum.b += c.b * c.a;
                        alpha += c.a;
                    }
                out.at(x, y) = alpha > 0.0f ? Color(sum.r / alpha, sum.g / alpha, sum.b / alpha, alpha / 4.0f) : Color(0, 0, 0, 0);
            }
        return out;
    }
    std::shared_ptr<engine::Texture2D> ToTexture() const {
        auto t = engine::Texture2D::Create(w_, h_, Color(0, 0, 0, 0));
        std::vector<engine::Color32> pixels(px_.size());
        for (std::size_t i = 0; i < px_.size(); ++i) pixels[i] = engine::Color32(px_[i]);
        t->SetPixels32(pixels);
        return t;
    }

private:
    int w_, h_;
    std::vector<Color> px_;
};

// A small deterministic random source: the pictures never depend on the game's random state.
struct Rng {
    // Must not be zero: the shifts and xors would then yield zero for good. Hash returns a value
    // that suits it.
    std::uint32_t s;
    float Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // The top 24 bits fit a float exactly, so the result is at least 0 and below 1.
        return static_cast<float>(s >> 8) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
    // Gives 0 to n - 1, so n must be at least 1; 0.75 with n = 4 gives 3.
    int Int(int n) { return std::min(n - 1, static_cast<int>(Next() * static_cast<float>(n))); }
};

// Mixes two numbers into one seed. They enter differently, so their order matters.
inline std::uint32_t Hash(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 2654435761u ^ (b + 0x9E3779B9u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    return h ? h : 1u;
}

}  // namespace cardart
