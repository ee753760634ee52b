#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// Which pixels of the screen pass must be drawn again, and how each part of the list may be cut,
// so that a frame drawn in pieces is the same, pixel for pixel, as one drawn whole by SDL's
// software renderer.
//
// The list is cut into pieces as SDL draws them: SDL pairs two triangles into a rectangle only
// when they share vertex indices, so a triangle sharing none with its neighbours is drawn on its
// own through SDL's triangle rasteriser, which computes every pixel from the triangle alone; such
// a piece, and any untextured run (triangles and filled rectangles), can be drawn through several
// clip rectangles and give the same pixels inside each. A textured run may become a scaled copy,
// whose pixels shift when clipped: it is drawn whole, with the pixels it may touch outside the
// area drawn again put back afterwards.
//
// An untextured piece whose corners are all fully opaque is drawn without blending: SDL's blend
// of an opaque colour writes that colour, as a plain fill does. SDL fills two untextured
// triangles that make an upright rectangle of one colour as that rectangle, always blending; an
// opaque one is handed to SDL as the same rectangle filled without blending.
//
// The screen is split into tiles. A tile whose pieces (what they are and in which order) are the
// same as in the frame drawn last keeps its pixels; the others are cleared and drawn again, each
// piece clipped to the spans of those tiles it covers, a lone triangle further to the part of
// each row of tiles it actually crosses, so a large thin triangle no longer costs its bounding box.
class RepaintPlan {
public:
    static constexpr int kTile = 32;

    struct Piece {
        const DrawBatch* batch = nullptr;
        int firstIndex = 0;
        int indexCount = 0;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels it may touch, half-open, within the target
        bool clippable = true;
        bool triangle = false;   // a lone triangle
        bool alwaysNew = false;  // shows what another pass drew this frame
        bool opaque = false;     // untextured, every corner fully opaque
        bool fillsRect = false;  // SDL fills it as an axis-aligned rectangle of one colour
        float rectX = 0, rectY = 0, rectW = 0, rectH = 0;
        std::uint64_t hash = 0;
    };
    // A clip rectangle for one draw of a piece.
    struct Clip {
        int x, y, w, h;
    };

    // Plans the pass of a target of this size. With repaintAll, every tile is drawn (the first
    // frame, a new target, or the cache turned off for comparison).
    void Plan(const DrawList& list, int width, int height, bool repaintAll);
    const std::vector<Piece>& pieces() const { return pieces_; }
    bool repaintingAll() const { return all_; }
    // The rows of the area drawn again, as clip rectangles (to clear before drawing).
    std::vector<Clip> RepaintArea() const;
    // The clip rectangles through which a clippable piece is drawn (empty: it is not drawn).
    void ClipsFor(const Piece& piece, const DrawList& list, std::vector<Clip>& out) const;
    // Whether an unclippable piece must be drawn.
    bool Touches(const Piece& piece) const;
    // The parts of an unclippable piece's area that keep the last frame's pixels.
    void KeptPartsOf(const Piece& piece, std::vector<Clip>& out) const;
    // Tiles drawn again in the last plan, of all tiles.
    std::size_t repaintedTiles() const { return repainted_; }
    std::size_t tileCount() const { return hashes_.size(); }
    // Forgets the frame drawn last: the next plan draws everything.
    void Forget() { hashes_.clear(); }

private:
    void CutIntoPieces(const DrawList& list);
    void Mark(const Piece& piece, std::vector<std::uint64_t>& tiles) const;
    bool Dirty(int tx, int ty) const { return all_ || dirty_[static_cast<std::size_t>(ty * cols_ + tx)] != 0; }

    std::vector<Piece> pieces_;
    std::vector<std::uint64_t> hashes_;  // per tile, of the frame drawn last
    std::vector<std::uint64_t> next_;
    std::vector<std::uint8_t> dirty_;
    int width_ = 0, height_ = 0, cols_ = 0, rows_ = 0;
    bool all_ = true;
    std::size_t repainted_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
