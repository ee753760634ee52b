#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/render/DrawList.h"

namespace engine {

class Texture2D;

// A memory image laid out as SDL's RGBA32 surfaces are: rows from the top, four bytes a pixel
// in the order R, G, B, A.
struct PixelImage {
    std::uint8_t* pixels = nullptr;
    int pitch = 0;  // bytes from one row to the next
    int width = 0;
    int height = 0;
};

// For each row of a texture's texels (bottom row first, as Texture2D keeps them), the first and
// last column whose texel has any alpha; a row with none has first > last. Pixels whose texel has
// no alpha are left as they are, so a triangle need not visit those outside these bounds.
struct TexelSpans {
    std::vector<std::int32_t> first, last;
    // The bounds of the texture's pixels as they stand.
    static TexelSpans Of(const Texture2D& texture);
};

// A rectangle of whole pixels, as SDL_Rect.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// One textured triangle of a draw list drawn the way SDL 2's software renderer draws it through
// SDL_RenderGeometry with a blending texture: the same whole-pixel corners and texel corners,
// the same pixels covered (its top-left rule), the same texel for each and the same integer
// modulation and blending. Each pixel depends on where it lies and on nothing else, so the
// triangle may be drawn through any clip rectangles and gives SDL's pixels inside each.
//
// It is made only for the triangles it can copy exactly: one colour at every corner, texel
// corners inside the texture, and sums that stay within SDL's 32-bit integers. Others are SDL's
// to draw. It is faster than SDL because the per-pixel divisions become steps and transparent
// texels are skipped, which leaves a pixel as it was in SDL's arithmetic too.
class SoftwareTriangle {
public:
    // False when SDL is to draw this triangle. The texture's pixels (and the spans, when given,
    // which must be those of its pixels) must stay as they are while it is drawn.
    bool Prepare(const Texture2D& texture, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                 const TexelSpans* spans = nullptr);
    // The same for an untextured triangle of one opaque colour, which SDL writes as it is.
    bool PrepareOpaque(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);
    // The same for an untextured triangle of one colour of any alpha drawn with SDL's blending:
    // SDL fills the triangle into a scratch surface and blends that onto the target, which comes
    // to each covered pixel blended once with the colour in the sums of SDL's blit.
    bool PrepareBlended(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);
    // Draws it into the image, inside the clip rectangle.
    void Draw(const PixelImage& image, const PixelRect& clip) const;

private:
    template <bool kColour, bool kAlpha>
    void DrawAs(const PixelImage& image, const PixelRect& clip) const;
    bool Corners(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);

    struct Point {
        int x = 0, y = 0;
    };
    Point d_[3];  // corners in half pixels
    Point s_[3];  // texel corners
    int area_ = 0;
    bool clockwise_ = true;
    int bias_[3] = {};
    PixelRect bounds_;
    Color32 colour_;
    bool modulateColour_ = false, modulateAlpha_ = false;
    const Color32* texels_ = nullptr;  // bottom row first; none: a colour filled
    const TexelSpans* spans_ = nullptr;
    int texWidth_ = 0, texHeight_ = 0;
};

}  // namespace engine
