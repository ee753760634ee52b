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

// Eight bytes at a time (a vertex is three words), the last word filled out with zeros.
std::uint64_t HashBytes(std::uint64_t h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; size >= 8; size -= 8, p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        h = Mix(h, word);
    }
    if (size > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, size);
        h = Mix(h, word ^ size << 56);
    }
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
            bool visible = false;
            for (int i = p.firstIndex; i < p.firstIndex + p.indexCount; ++i) {
                const DrawVertex& v = vertices[static_cast<std::size_t>(indices[i])];
                visible = visible || v.a != 0;
                lx = std::min(lx, v.x);
                hx = std::max(hx, v.x);
                ly = std::min(ly, v.y);
                hy = std::max(hy, v.y);
                h = HashBytes(h, &v, sizeof v);
                p.opaque = p.opaque && v.a == 255;
                h = Mix(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(indices[i] - base)));
            }
            p.hash = h;
            if (!visible) {
                // No corner has any alpha: SDL's blend leaves every pixel as it was.
                t = end;
                continue;
            }
            if (end - t == 2) {
                // Two triangles SDL does not take for a rectangle it draws as two triangles, which
                // clip exactly even when textured.
                const bool rectangle = UprightRectangle(vertices, indices + p.firstIndex, indices + p.firstIndex + 3,
                                                        p.rectX, p.rectY, p.rectW, p.rectH);
                p.fillsRect = p.opaque && rectangle;
                p.clippable = p.clippable || !rectangle;
                p.pair = !rectangle;
            }
            p.x0 = std::max(cx0, FloorOut(lx));
            p.y0 = std::max(cy0, FloorOut(ly));
            p.x1 = std::min(cx1, CeilOut(hx));
            p.y1 = std::min(cy1, CeilOut(hy));
            if (p.fillsRect) {
                // SDL fills whole pixels from the corner it truncates to; a pixel in from each side
                // is surely written, within the clip.
                const int rx = static_cast<int>(p.rectX), ry = static_cast<int>(p.rectY);
                const int rw = std::max(static_cast<int>(p.rectW), 1), rh = std::max(static_cast<int>(p.rectH), 1);
                p.coverX0 = std::max(cx0, rx + 1);
                p.coverY0 = std::max(cy0, ry + 1);
                p.coverX1 = std::min(cx1, rx + rw - 1);
                p.coverY1 = std::min(cy1, ry + rh - 1);
                p.covers = p.coverX0 < p.coverX1 && p.coverY0 < p.coverY1;
            } else if (p.opaque && (p.triangle || end - t == 2)) {
                // A lone triangle, or two making a four-sided shape: only tiles within its bounds
                // (and its clip) can lie inside it.
                p.coverX0 = p.x0;
                p.coverY0 = p.y0;
                p.coverX1 = p.x1;
                p.coverY1 = p.y1;
                p.covers = p.x1 - p.x0 > kTile && p.y1 - p.y0 > kTile;
            }
            if (p.x0 < p.x1 && p.y0 < p.y1) pieces_.push_back(p);
            t = end;
        }
    }
}

// The outline of an opaque piece that may cover tiles: its triangle, or the four corners of its
// two triangles in order around them (empty when they do not make a convex shape).
int RepaintPlan::Outline(const Piece& p, const DrawVertex* out[4]) const {
    const auto& v = list_->vertices();
    const int* at = list_->indices().data() + p.firstIndex;
    auto vertex = [&](int k) { return &v[static_cast<std::size_t>(k)]; };
    if (p.triangle) {
        for (int i = 0; i < 3; ++i) out[i] = vertex(at[i]);
        return 3;
    }
    // Two triangles sharing an edge: the corner of the first off it, one end of the edge, the
    // corner of the second off it, the other end.
    const int* a = at;
    const int* b = at + 3;
    int lone = -1, shared[2], n = 0;
    for (int i = 0; i < 3; ++i) {
        const bool inB = a[i] == b[0] || a[i] == b[1] || a[i] == b[2];
        if (inB && n < 2)
            shared[n++] = a[i];
        else if (!inB)
            lone = a[i];
    }
    int other = -1;
    for (int i = 0; i < 3; ++i)
        if (b[i] != shared[0] && b[i] != shared[1]) other = b[i];
    if (n != 2 || lone < 0 || other < 0) return 0;
    out[0] = vertex(lone);
    out[1] = vertex(shared[0]);
    out[2] = vertex(other);
    out[3] = vertex(shared[1]);
    return 4;
}

// The convex outline of an opaque piece and its winding, found once for all the tiles it may
// cover; false when it has none (too thin, or not convex).
bool RepaintPlan::ConvexOutline(const Piece& p, Hull& hull) const {
    hull.n = Outline(p, hull.corners);
    if (hull.n < 3) return false;
    // The winding, from the corners' own turns; a shape that turns both ways is not convex.
    hull.winding = 0.0;
    for (int i = 0; i < hull.n; ++i) {
        const double turn = hull.Edge(i, hull.corners[(i + 2) % hull.n]->x, hull.corners[(i + 2) % hull.n]->y);
        if (std::fabs(turn) < 1.0 || (hull.winding != 0.0 && (turn > 0) != (hull.winding > 0))) return false;
        hull.winding = turn;
    }
    return true;
}

// Whether SDL surely writes every pixel of the tile when it fills this opaque piece: the tile,
// widened by a margin larger than SDL moves a corner when it takes whole pixels, lies inside its
// (convex) outline.
bool RepaintPlan::CoversTile(const Piece& p, const Hull& hull, int tx, int ty) const {
    const Clip t = TileRect(tx, ty);
    if (t.x < p.coverX0 || t.y < p.coverY0 || t.x + t.w > p.coverX1 || t.y + t.h > p.coverY1) return false;
    const double x0 = t.x - kMargin, y0 = t.y - kMargin, x1 = t.x + t.w + kMargin, y1 = t.y + t.h + kMargin;
    for (const auto& [x, y] : {std::pair{x0, y0}, std::pair{x1, y0}, std::pair{x0, y1}, std::pair{x1, y1}})
        for (int i = 0; i < hull.n; ++i)
            if (!(hull.Edge(i, x, y) * hull.winding > 0.0)) return false;
    return true;
}

// Each tile's pieces begin with the last piece that covers it.
void RepaintPlan::FindCovers() {
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& p = pieces_[i];
        if (!p.covers) continue;
        Hull hull;
        if (!p.fillsRect && !ConvexOutline(p, hull)) continue;
        const int tx0 = (p.coverX0 + kTile - 1) / kTile, ty0 = (p.coverY0 + kTile - 1) / kTile;
        for (int ty = ty0; ty < rows_ && TileRect(0, ty).y + std::min(kTile, height_ - ty * kTile) <= p.coverY1; ++ty)
            for (int tx = tx0; tx < cols_ && tx * kTile + std::min(kTile, width_ - tx * kTile) <= p.coverX1; ++tx)
                if (p.fillsRect || CoversTile(p, hull, tx, ty)) coveredFrom_[Tile(tx, ty)] = i;
    }
}

// The tiles' hashes over the pieces each is drawn with, and what the kept backgrounds need: the
// hash after as many pieces as a tile's background holds, and how many unchanged pieces it begins
// with (those that were in the frame before).
void RepaintPlan::MarkTiles() {
    pieceHashes_.resize(pieces_.size());
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& p = pieces_[i];
        const std::uint64_t h = p.alwaysNew ? Mix(p.hash, frame_) : p.hash;
        pieceHashes_[i] = h;
        const bool unchanged = std::binary_search(lastPieceHashes_.begin(), lastPieceHashes_.end(), h);
        for (int ty = p.y0 / kTile; ty <= (p.y1 - 1) / kTile; ++ty)
            for (int tx = p.x0 / kTile; tx <= (p.x1 - 1) / kTile; ++tx) {
                const std::size_t t = Tile(tx, ty);
                if (i < coveredFrom_[t]) continue;
                if (count_[t] == backgroundLength_[t]) {
                    hashAtBackground_[t] = next_[t];
                    afterBackground_[t] = i;
                }
                if (unchangedOpen_[t] && !unchanged) {
                    unchangedOpen_[t] = 0;
                    unchangedLength_[t] = count_[t];
                    unchangedHash_[t] = next_[t];
                    afterUnchanged_[t] = i;
                }
                next_[t] = Mix(next_[t], h);
                ++count_[t];
            }
    }
    for (std::size_t t = 0; t < next_.size(); ++t) {
        if (count_[t] == backgroundLength_[t]) {
            hashAtBackground_[t] = next_[t];
            afterBackground_[t] = pieces_.size();
        }
        if (unchangedOpen_[t]) {
            unchangedLength_[t] = count_[t];
            unchangedHash_[t] = next_[t];
            afterUnchanged_[t] = pieces_.size();
        }
    }
}

void RepaintPlan::Plan(const DrawList& list, int width, int height, bool repaintAll, bool keepBackground) {
    ++frame_;
    const bool resized = width != width_ || height != height_;
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    cols_ = (width_ + kTile - 1) / kTile;
    rows_ = (height_ + kTile - 1) / kTile;
    list_ = &list;
    CutIntoPieces(list);

    const std::size_t tiles = static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_);
    all_ = repaintAll || resized || hashes_.size() != tiles;
    if (all_ || !keepBackground || backgroundLength_.size() != tiles) {
        backgroundLength_.assign(tiles, 0);
        backgroundHash_.assign(tiles, 0);
    }
    coveredFrom_.assign(tiles, 0);
    FindCovers();

    std::uint64_t start = 0xcbf29ce484222325ull;
    start = HashBytes(start, &list.clearColor, sizeof list.clearColor);
    next_.assign(tiles, start);
    count_.assign(tiles, 0);
    hashAtBackground_.assign(tiles, 0);
    afterBackground_.assign(tiles, 0);
    unchangedOpen_.assign(tiles, 1);
    unchangedLength_.assign(tiles, 0);
    unchangedHash_.assign(tiles, 0);
    afterUnchanged_.assign(tiles, 0);
    MarkTiles();

    dirty_.assign(tiles, all_ ? 1 : 0);
    if (!all_)
        for (std::size_t i = 0; i < tiles; ++i) dirty_[i] = next_[i] != hashes_[i];
    repainted_ = static_cast<std::size_t>(std::count(dirty_.begin(), dirty_.end(), 1));

    liveFrom_ = coveredFrom_;
    restore_.assign(tiles, 0);
    captures_.clear();
    if (keepBackground) {
        for (std::size_t t = 0; t < tiles; ++t) {
            if (!dirty_[t]) continue;  // its pixels stay, and so does its background
            const bool fromBackground = !all_ && backgroundLength_[t] > 0 && count_[t] >= backgroundLength_[t] &&
                                        hashAtBackground_[t] == backgroundHash_[t];
            if (fromBackground) {
                restore_[t] = 1;
                liveFrom_[t] = afterBackground_[t];
                if (unchangedLength_[t] <= backgroundLength_[t]) continue;  // it holds all it can
            } else if (unchangedLength_[t] == 0) {
                backgroundLength_[t] = 0;
                continue;
            }
            captures_.push_back({afterUnchanged_[t], static_cast<int>(t % static_cast<std::size_t>(cols_)),
                                 static_cast<int>(t / static_cast<std::size_t>(cols_))});
            backgroundLength_[t] = unchangedLength_[t];
            backgroundHash_[t] = unchangedHash_[t];
        }
        std::stable_sort(captures_.begin(), captures_.end(),
                         [](const Capture& a, const Capture& b) { return a.beforePiece < b.beforePiece; });
    }
    lastPieceHashes_ = pieceHashes_;
    std::sort(lastPieceHashes_.begin(), lastPieceHashes_.end());
    hashes_.swap(next_);
}

RepaintPlan::Clip RepaintPlan::TileRect(int tx, int ty) const {
    const int x = tx * kTile, y = ty * kTile;
    return {x, y, std::min(kTile, width_ - x), std::min(kTile, height_ - y)};
}

std::vector<RepaintPlan::Clip> RepaintPlan::RestoreArea() const {
    std::vector<Clip> out;
    for (int ty = 0; ty < rows_; ++ty)
        for (int tx = 0; tx < cols_;) {
            if (!restore_[Tile(tx, ty)]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < cols_ && restore_[Tile(end, ty)]) ++end;
            const Clip first = TileRect(tx, ty), last = TileRect(end - 1, ty);
            out.push_back({first.x, first.y, last.x + last.w - first.x, first.h});
            tx = end;
        }
    return out;
}

std::vector<RepaintPlan::Clip> RepaintPlan::RepaintArea() const {
    std::vector<Clip> out;
    auto cleared = [&](int tx, int ty) { return Redrawn(tx, ty) && (restore_.empty() || !restore_[Tile(tx, ty)]); };
    for (int ty = 0; ty < rows_; ++ty) {
        const int y = ty * kTile, h = std::min(kTile, height_ - y);
        for (int tx = 0; tx < cols_;) {
            if (!cleared(tx, ty)) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < cols_ && cleared(end, ty)) ++end;
            const int x = tx * kTile;
            out.push_back({x, y, std::min(end * kTile, width_) - x, h});
            tx = end;
        }
    }
    return out;
}

void RepaintPlan::KeptPartsOf(const Piece& p, std::vector<Clip>& out) const {
    out.clear();
    const std::size_t i = IndexOf(p);
    for (int ty = p.y0 / kTile; ty <= (p.y1 - 1) / kTile; ++ty) {
        const int ry0 = std::max(p.y0, ty * kTile), ry1 = std::min(p.y1, (ty + 1) * kTile);
        for (int tx = p.x0 / kTile; tx <= (p.x1 - 1) / kTile;) {
            if (Live(i, tx, ty)) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end <= (p.x1 - 1) / kTile && !Live(i, end, ty)) ++end;
            const int x0 = std::max(p.x0, tx * kTile), x1 = std::min(p.x1, end * kTile);
            if (x0 < x1) out.push_back({x0, ry0, x1 - x0, ry1 - ry0});
            tx = end;
        }
    }
}

bool RepaintPlan::Touches(const Piece& p) const {
    const std::size_t i = IndexOf(p);
    for (int ty = p.y0 / kTile; ty <= (p.y1 - 1) / kTile; ++ty)
        for (int tx = p.x0 / kTile; tx <= (p.x1 - 1) / kTile; ++tx)
            if (Live(i, tx, ty)) return true;
    return false;
}

void RepaintPlan::ClipsFor(const Piece& p, const DrawList& list, std::vector<Clip>& out) const {
    out.clear();
    const std::size_t piece = IndexOf(p);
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
            if (!Live(piece, tx, ty)) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end <= (ex1 - 1) / kTile && Live(piece, end, ty)) ++end;
            const int x0 = std::max(ex0, tx * kTile), x1 = std::min(ex1, end * kTile);
            if (x0 < x1) out.push_back({x0, ry0, x1 - x0, ry1 - ry0});
            tx = end;
        }
    }
}

}  // namespace engine
