#include "engine/render/sdl/RepaintPlan.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

constexpr std::uint64_t kPrime = 0x100000001b3ull;
// SDL snaps corners to half pixels and clips by whole ones: two pixels either side cover it.
constexpr int kMargin = 2;

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * kPrime;
}

std::uint64_t HashBytes(std::uint64_t h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * kPrime;
    return h;
}

// The clip rectangle of a batch as the backend hands it to SDL.
bool BatchClip(const DrawBatch& b, int& x0, int& y0, int& x1, int& y1) {
    if (!b.clip) return true;
    const int x = static_cast<int>(b.clip->x), y = static_cast<int>(b.clip->y);
    const int w = static_cast<int>(b.clip->width + 0.5f), h = static_cast<int>(b.clip->height + 0.5f);
    if (w <= 0 || h <= 0) return false;
    x0 = std::max(x0, x);
    y0 = std::max(y0, y);
    x1 = std::min(x1, x + w);
    y1 = std::min(y1, y + h);
    return true;
}

bool SharesIndex(const int* a, const int* b) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (a[i] == b[j]) return true;
    return false;
}

int FloorOut(float v) { return static_cast<int>(std::floor(std::max(-1.0e6f, std::min(1.0e6f, v)))) - kMargin; }
int CeilOut(float v) { return static_cast<int>(std::ceil(std::max(-1.0e6f, std::min(1.0e6f, v)))) + kMargin; }

// The x range a triangle covers between two heights (a little wider than SDL can draw).
bool TriangleRowExtent(const DrawVertex* v[3], float ya, float yb, int& x0, int& x1) {
    float lo = 0, hi = 0;
    bool any = false;
    auto take = [&](float x) {
        if (!any) lo = hi = x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        any = true;
    };
    for (int i = 0; i < 3; ++i) {
        const DrawVertex& a = *v[i];
        const DrawVertex& b = *v[(i + 1) % 3];
        if (a.y >= ya && a.y <= yb) take(a.x);
        for (float edge : {ya, yb})
            if ((a.y < edge) != (b.y < edge) && a.y != b.y) take(a.x + (b.x - a.x) * (edge - a.y) / (b.y - a.y));
    }
    if (!any) return false;
    x0 = FloorOut(lo);
    x1 = CeilOut(hi);
    return true;
}

// Whether SDL's software renderer takes two triangles sharing two corners for an upright
// rectangle of one colour, and which: from the corner with the smallest x and y (of the second
// triangle) to the one with the largest, checked against the other corner of each triangle.
bool UprightRectangle(const std::vector<DrawVertex>& v, const int* first, const int* second, float& x, float& y,
                      float& w, float& h) {
    int shared = 0;
    for (int i = 0; i < 3; ++i)
        if (first[i] == second[0] || first[i] == second[1] || first[i] == second[2]) ++shared;
    if (shared != 2) return false;
    auto at = [&](int k) -> const DrawVertex& { return v[static_cast<std::size_t>(k)]; };
    auto lowest = [&](int a, int b, int c) {
        const DrawVertex &p = at(a), &q = at(b), &r = at(c);
        if (p.x <= q.x && p.y <= q.y) return p.x <= r.x && p.y <= r.y ? a : c;
        return q.x <= r.x && q.y <= r.y ? b : c;
    };
    auto highest = [&](int a, int b, int c) {
        const DrawVertex &p = at(a), &q = at(b), &r = at(c);
        if (p.x >= q.x && p.y >= q.y) return p.x >= r.x && p.y >= r.y ? a : c;
        return q.x >= r.x && q.y >= r.y ? b : c;
    };
    const int a = lowest(second[0], second[1], second[2]);
    const int b = highest(second[0], second[1], second[2]);
    auto other = [&](const int* t) {
        for (int i = 0; i < 2; ++i)
            if (t[i] != a && t[i] != b) return t[i];
        return t[2];
    };
    const int c = other(second), c2 = other(first);
    const DrawVertex &pa = at(a), &pb = at(b);
    auto corner = [&](const DrawVertex& pc) {
        return (pa.x == pc.x && pb.y == pc.y) || (pa.y == pc.y && pb.x == pc.x);
    };
    if (!corner(at(c)) || !corner(at(c2))) return false;
    auto colour = [&](int k) {
        const DrawVertex& p = at(k);
        return std::uint32_t{p.r} | std::uint32_t{p.g} << 8 | std::uint32_t{p.b} << 16 | std::uint32_t{p.a} << 24;
    };
    if (colour(a) != colour(b) || colour(a) != colour(c) || colour(a) != colour(c2)) return false;
    x = pa.x;
    y = pa.y;
    w = pb.x - pa.x;
    h = pb.y - pa.y;
    return true;
}

}  // namespace

void RepaintPlan::CutIntoPieces(const DrawList& list) {
    pieces_.clear();
    const auto& vertices = list.vertices();
    const int* indices = list.indices().data();
    for (const DrawBatch& b : list.batches()) {
        if (b.indexCount < 3) continue;
        int cx0 = 0, cy0 = 0, cx1 = width_, cy1 = height_;
        if (!BatchClip(b, cx0, cy0, cx1, cy1)) continue;
        const bool textured = b.texture != nullptr;
        const bool fromPass = dynamic_cast<const RenderTexture*>(b.texture.get()) != nullptr;
        std::uint64_t state = Mix(0xcbf29ce484222325ull, textured ? b.texture->id() : 0);
        state = Mix(state, textured ? b.texture->revision() : 0);
        state = Mix(
            state, static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx0)) << 32 | static_cast<std::uint32_t>(cy0));
        state = Mix(
            state, static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx1)) << 32 | static_cast<std::uint32_t>(cy1));
        state = Mix(state, b.clip ? 1 : 0);
        const int triangles = b.indexCount / 3;
        for (int t = 0; t < triangles;) {
            // A run: triangles joined to the next by a shared corner, as SDL pairs them.
            int end = t + 1;
            while (end < triangles &&
                   SharesIndex(indices + b.firstIndex + 3 * (end - 1), indices + b.firstIndex + 3 * end))
                ++end;
            Piece p;
            p.batch = &b;
            p.firstIndex = b.firstIndex + 3 * t;
            p.indexCount = 3 * (end - t);
            p.triangle = end - t == 1;
            p.clippable = p.triangle || !textured;
            p.alwaysNew = fromPass;
            float lx = vertices[static_cast<std::size_t>(indices[p.firstIndex])].x, hx = lx;
            float ly = vertices[static_cast<std::size_t>(indices[p.firstIndex])].y, hy = ly;
            std::uint64_t h = state;
            const int base = indices[p.firstIndex];
            p.opaque = !textured;
            for (int i = p.firstIndex; i < p.firstIndex + p.indexCount; ++i) {
                const DrawVertex& v = vertices[static_cast<std::size_t>(indices[i])];
                lx = std::min(lx, v.x);
                hx = std::max(hx, v.x);
                ly = std::min(ly, v.y);
                hy = std::max(hy, v.y);
                h = HashBytes(h, &v, sizeof v);
                p.opaque = p.opaque && v.a == 255;
                h = Mix(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(indices[i] - base)));
            }
            p.hash = h;
            if (p.opaque && end - t == 2)
                p.fillsRect = UprightRectangle(vertices, indices + p.firstIndex, indices + p.firstIndex + 3, p.rectX,
                                               p.rectY, p.rectW, p.rectH);
            p.x0 = std::max(cx0, FloorOut(lx));
            p.y0 = std::max(cy0, FloorOut(ly));
            p.x1 = std::min(cx1, CeilOut(hx));
            p.y1 = std::min(cy1, CeilOut(hy));
            if (p.x0 < p.x1 && p.y0 < p.y1) pieces_.push_back(p);
            t = end;
        }
    }
}

void RepaintPlan::Mark(const Piece& p, std::vector<std::uint64_t>& tiles) const {
    const std::uint64_t h = p.alwaysNew ? Mix(p.hash, frame_) : p.hash;
    for (int ty = p.y0 / kTile; ty <= (p.y1 - 1) / kTile; ++ty)
        for (int tx = p.x0 / kTile; tx <= (p.x1 - 1) / kTile; ++tx) {
            auto& t = tiles[static_cast<std::size_t>(ty * cols_ + tx)];
            t = Mix(t, h);
        }
}

void RepaintPlan::Plan(const DrawList& list, int width, int height, bool repaintAll) {
    ++frame_;
    const bool resized = width != width_ || height != height_;
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    cols_ = (width_ + kTile - 1) / kTile;
    rows_ = (height_ + kTile - 1) / kTile;
    CutIntoPieces(list);

    const std::size_t tiles = static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_);
    std::uint64_t start = 0xcbf29ce484222325ull;
    start = HashBytes(start, &list.clearColor, sizeof list.clearColor);
    next_.assign(tiles, start);
    for (const Piece& p : pieces_) Mark(p, next_);

    all_ = repaintAll || resized || hashes_.size() != tiles;
    dirty_.assign(tiles, all_ ? 1 : 0);
    if (!all_)
        for (std::size_t i = 0; i < tiles; ++i) dirty_[i] = next_[i] != hashes_[i];
    repainted_ = static_cast<std::size_t>(std::count(dirty_.begin(), dirty_.end(), 1));
    hashes_.swap(next_);
}

std::vector<RepaintPlan::Clip> RepaintPlan::RepaintArea() const {
    std::vector<Clip> out;
    for (int ty = 0; ty < rows_; ++ty) {
        const int y = ty * kTile, h = std::min(kTile, height_ - y);
        for (int tx = 0; tx < cols_;) {
            if (!Dirty(tx, ty)) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < cols_ && Dirty(end, ty)) ++end;
            const int x = tx * kTile;
            out.push_back({x, y, std::min(end * kTile, width_) - x, h});
            tx = end;
        }
    }
    return out;
}

void RepaintPlan::KeptPartsOf(const Piece& p, std::vector<Clip>& out) const {
    out.clear();
    if (all_) return;
    for (int ty = p.y0 / kTile; ty <= (p.y1 - 1) / kTile; ++ty) {
        const int ry0 = std::max(p.y0, ty * kTile), ry1 = std::min(p.y1, (ty + 1) * kTile);
        for (int tx = p.x0 / kTile; tx <= (p.x1 - 1) / kTile;) {
            if (Dirty(tx, ty)) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end <= (p.x1 - 1) / kTile && !Dirty(end, ty)) ++end;
            const int x0 = std::max(p.x0, tx * kTile), x1 = std::min(p.x1, end * kTile);
            if (x0 < x1) out.push_back({x0, ry0, x1 - x0, ry1 - ry0});
            tx = end;
        }
    }
}

bool RepaintPlan::Touches(const Piece& p) const {
    for (int ty = p.y0 / kTile; ty <= (p.y1 - 1) / kTile; ++ty)
        for (int tx = p.x0 / kTile; tx <= (p.x1 - 1) / kTile; ++tx)
            if (Dirty(tx, ty)) return true;
    return false;
}

void RepaintPlan::ClipsFor(const Piece& p, const DrawList& list, std::vector<Clip>& out) const {
    out.clear();
    const DrawVertex* corners[3] = {};
    if (p.triangle)
        for (int i = 0; i < 3; ++i)
            corners[i] =
                &list.vertices()[static_cast<std::size_t>(list.indices()[static_cast<std::size_t>(p.firstIndex + i)])];
    for (int ty = p.y0 / kTile; ty <= (p.y1 - 1) / kTile; ++ty) {
        const int ry0 = std::max(p.y0, ty * kTile), ry1 = std::min(p.y1, (ty + 1) * kTile);
        int ex0 = p.x0, ex1 = p.x1;
        if (p.triangle) {
            int tx0 = 0, tx1 = 0;
            if (!TriangleRowExtent(corners, static_cast<float>(ry0 - kMargin), static_cast<float>(ry1 + kMargin), tx0,
                                   tx1))
                continue;
            ex0 = std::max(ex0, tx0);
            ex1 = std::min(ex1, tx1);
            if (ex0 >= ex1) continue;
        }
        for (int tx = ex0 / kTile; tx <= (ex1 - 1) / kTile;) {
            if (!Dirty(tx, ty)) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end <= (ex1 - 1) / kTile && Dirty(end, ty)) ++end;
            const int x0 = std::max(ex0, tx * kTile), x1 = std::min(ex1, end * kTile);
            if (x0 < x1) out.push_back({x0, ry0, x1 - x0, ry1 - ry0});
            tx = end;
        }
    }
}

}  // namespace engine
