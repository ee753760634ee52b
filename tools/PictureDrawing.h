#pragma once
// Small drawing helpers of the picture generators: a deterministic random source, filled discs,
// boxes, ellipses and polygons with soft edges, and saving as PNG. Pixel rows count from the
// bottom, as the engine's textures do.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Texture2D.h"

namespace pictures {

using engine::Color;
using engine::Texture2D;

// A small deterministic generator so the pictures never depend on the game's random state.
struct Lcg {
    std::uint32_t s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 16777216.0f;
    }
};

inline Color Mix(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }

inline void Save(const Texture2D& t, const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::string error;
    if (!engine::PngCodec::WriteFile(path.string(), t.EncodeToPNG(), error))
        throw std::runtime_error(path.string() + ": " + error);
}

// Paints c over the pixel with the given coverage (0..1).
inline void Blend(Texture2D& t, int x, int y, const Color& c, float coverage) {
    if (coverage <= 0.0f || x < 0 || y < 0 || x >= t.width() || y >= t.height()) return;
    t.SetPixel(x, y, Mix(t.GetPixel(x, y), c, std::fmin(1.0f, coverage)));
}

inline void Disc(Texture2D& t, float cx, float cy, float r, const Color& c) {
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const float d = std::hypot(x - cx, y - cy);
            if (d < r) Blend(t, x, y, c, (r - d) / 1.5f);
        }
}

inline void Box(Texture2D& t, int x0, int y0, int x1, int y1, const Color& c) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) t.SetPixel(x, y, c);
}

inline void Ellipse(Texture2D& t, float cx, float cy, float rx, float ry, const Color& c) {
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const float d = std::hypot((x - cx) / rx, (y - cy) / ry);
            if (d < 1.0f) Blend(t, x, y, c, (1.0f - d) * std::fmin(rx, ry) / 1.5f);
        }
}

// A box with rounded corners of radius r.
inline void RoundBox(Texture2D& t, float x0, float y0, float x1, float y1, float r, const Color& c) {
    for (int y = static_cast<int>(y0) - 1; y <= static_cast<int>(y1) + 1; ++y)
        for (int x = static_cast<int>(x0) - 1; x <= static_cast<int>(x1) + 1; ++x) {
            const float qx = std::fmax(std::fabs(x + 0.5f - (x0 + x1) / 2) - ((x1 - x0) / 2 - r), 0.0f);
            const float qy = std::fmax(std::fabs(y + 0.5f - (y0 + y1) / 2) - ((y1 - y0) / 2 - r), 0.0f);
            const float d = std::hypot(qx, qy) - r;
            if (d < 0.0f) Blend(t, x, y, c, -d / 1.2f + 0.2f);
        }
}

// A filled polygon (corners in order), hard edged.
inline void Polygon(Texture2D& t, const std::vector<std::pair<float, float>>& corners, const Color& c) {
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            bool inside = false;
            for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                const auto [xi, yi] = corners[i];
                const auto [xj, yj] = corners[j];
                if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
            }
            if (inside) t.SetPixel(x, y, c);
        }
}

// A ring between two radii.
inline void Ring(Texture2D& t, float cx, float cy, float inner, float outer, const Color& c) {
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const float d = std::hypot(x - cx, y - cy);
            Blend(t, x, y, c, std::fmin(outer - d, d - inner) / 1.2f);
        }
}

}  // namespace pictures
