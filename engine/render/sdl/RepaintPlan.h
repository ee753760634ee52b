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
// clip rectangles and give the same pixels inside each; so can a textured pair of triangles that
// SDL does not take for an upright rectangle, which it draws as two triangles. Any other textured
// run may become a scaled copy, whose pixels shift when clipped: it is drawn whole, with the
// pixels it may touch outside the area drawn again put back afterwards.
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
//
// What cannot be seen is not drawn: a piece with no alpha at any corner is left out, and an
// opaque piece that writes every pixel of a tile (a filled rectangle, or a lone triangle or a
// four-sided pair the tile lies well inside) makes the pieces before it invisible there, so the
// tile's pieces start with the last such piece, and a change behind it leaves the tile as it was.
//
// A screen in memory also keeps a background: for each tile, its pixels after the first of its
// pieces that are the same as in the frame before (the room behind the figures walking in it).
// When a tile must be drawn again and still begins with those same pieces, the background is
// copied in and only the pieces after them are drawn; the renderer copies a tile's new background
// aside at the point of the frame where its unchanged pieces end.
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
        bool pair = false;       // two triangles SDL draws as triangles (not as a rectangle)
        bool alwaysNew = false;  // shows what another pass drew this frame
        bool opaque = false;     // untextured, every corner fully opaque
        bool fillsRect = false;  // SDL fills it as an axis-aligned rectangle of one colour
        float rectX = 0, rectY = 0, rectW = 0, rectH = 0;
        // Opaque, and writes every pixel of the tiles well inside it (a rectangle: those inside
        // [coverX0, coverX1) x [coverY0, coverY1); a lone triangle: those well inside it).
        bool covers = false;
        int coverX0 = 0, coverY0 = 0, coverX1 = 0, coverY1 = 0;
        std::uint64_t hash = 0;
    };
    // A tile whose background is to be copied aside before the piece at this position is drawn
    // (at the end of the frame when it is the number of pieces).
    struct Capture {
        std::size_t beforePiece;
        int tileX, tileY;
    };
    // A clip rectangle for one draw of a piece.
    struct Clip {
        int x, y, w, h;
    };

    // Plans the pass of a target of this size. With repaintAll, every tile is drawn (the first
    // frame, a new target, or the cache turned off for comparison). With keepBackground the
    // caller keeps each tile's background as planned: it copies in those of RestoreArea before
    // drawing, and copies aside each of captures() before the piece it names.
    void Plan(const DrawList& list, int width, int height, bool repaintAll, bool keepBackground = false);
    const std::vector<Piece>& pieces() const { return pieces_; }
    bool repaintingAll() const { return all_; }
    // The rows of the area drawn again from nothing, as clip rectangles (to clear before drawing).
    std::vector<Clip> RepaintArea() const;
    // The rows of the area drawn again over its kept background (to copy in before drawing).
    std::vector<Clip> RestoreArea() const;
    // The tiles whose background is copied aside this frame, by the piece they come before.
    const std::vector<Capture>& captures() const { return captures_; }
    // The pixel rectangle of a tile.
    Clip TileRect(int tx, int ty) const;
    // The clip rectangles through which a clippable piece is drawn (empty: it is not drawn).
    void ClipsFor(const Piece& piece, const DrawList& list, std::vector<Clip>& out) const;
    // Whether an unclippable piece must be drawn.
    bool Touches(const Piece& piece) const;
    // The parts of an unclippable piece's area that keep the last frame's pixels.
    void KeptPartsOf(const Piece& piece, std::vector<Clip>& out) const;
    // Tiles drawn again in the last plan, of all tiles.
    std::size_t repaintedTiles() const { return repainted_; }
    std::size_t tileCount() const { return hashes_.size(); }
    // Forgets the frame drawn last (and every background): the next plan draws everything.
    void Forget() {
        hashes_.clear();
        backgroundLength_.clear();
    }

private:
    void CutIntoPieces(const DrawList& list);
    void FindCovers();
    void MarkTiles();
    int Outline(const Piece& p, const DrawVertex* out[4]) const;
    // An opaque piece's outline, in order around it, and which way it turns.
    struct Hull {
        const DrawVertex* corners[4] = {};
        int n = 0;
        double winding = 0.0;
        // The cross product of edge i with the point: its sign tells the side the point lies on.
        double Edge(int i, double x, double y) const {
            const DrawVertex& a = *corners[i];
            const DrawVertex& b = *corners[(i + 1) % n];
            return (double{b.x} - a.x) * (y - a.y) - (double{b.y} - a.y) * (x - a.x);
        }
    };
    bool ConvexOutline(const Piece& p, Hull& hull) const;
    bool CoversTile(const Piece& p, const Hull& hull, int tx, int ty) const;
    std::size_t IndexOf(const Piece& p) const { return static_cast<std::size_t>(&p - pieces_.data()); }
    std::size_t Tile(int tx, int ty) const { return static_cast<std::size_t>(ty * cols_ + tx); }
    bool Redrawn(int tx, int ty) const { return all_ || dirty_[Tile(tx, ty)] != 0; }
    // Whether the piece at this position is drawn in the tile this frame.
    bool Live(std::size_t piece, int tx, int ty) const { return Redrawn(tx, ty) && piece >= liveFrom_[Tile(tx, ty)]; }

    const DrawList* list_ = nullptr;
    std::vector<Piece> pieces_;
    std::vector<std::uint64_t> pieceHashes_;      // as the tiles take them, this frame's
    std::vector<std::uint64_t> lastPieceHashes_;  // the frame before's, sorted
    std::vector<std::uint64_t> hashes_;           // per tile, of the frame drawn last
    std::vector<std::uint64_t> next_;
    std::vector<std::uint8_t> dirty_;
    // Per tile: its pieces begin at coveredFrom_ (the last piece that covers it); this frame they
    // are drawn from liveFrom_ on.
    std::vector<std::size_t> coveredFrom_, liveFrom_;
    std::vector<std::uint8_t> restore_;
    std::vector<Capture> captures_;
    // Per tile: the kept background holds its first backgroundLength_ pieces (0: none), which
    // hash to backgroundHash_.
    std::vector<std::uint32_t> backgroundLength_;
    std::vector<std::uint64_t> backgroundHash_;
    // Per tile, found while marking: its pieces, the hash after as many as the background holds and
    // the position of the next, and the unchanged pieces it begins with.
    std::vector<std::uint32_t> count_, unchangedLength_;
    std::vector<std::uint64_t> hashAtBackground_, unchangedHash_;
    std::vector<std::size_t> afterBackground_, afterUnchanged_;
    std::vector<std::uint8_t> unchangedOpen_;
    int width_ = 0, height_ = 0, cols_ = 0, rows_ = 0;
    bool all_ = true;
    std::size_t repainted_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
