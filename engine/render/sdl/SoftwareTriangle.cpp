#include "engine/render/sdl/SoftwareTriangle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// SDL keeps triangle corners in half pixels.
constexpr int kFpBits = 1;
// Corners beyond this many pixels could wrap SDL's 32-bit edge sums; SDL draws those itself.
constexpr float kMaxCorner = 4096.0f;

struct Edge {
    int x, y;
};

// The cross product AB x AC, as SDL computes it.
int Cross(const Edge& a, const Edge& b, int cx, int cy) { return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x); }

// SDL's top-left rule: which edges own the pixel centres that lie exactly on them.
bool IsTopLeft(const Edge& a, const Edge& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// SDL_IntersectRect: an empty input gives an empty result; otherwise the sizes may go negative
// when the rectangles do not meet, which draws nothing.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0) return {a.x, a.y, 0, 0};
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// floor(n / d) for a fixed d > 0, for many n. The sums here stay far below 2^53, so n times the
// reciprocal in double precision, cut to a whole number, is at most a little off, which the
// remainder then corrects: much cheaper than an integer division per row.
class Divisor {
public:
    explicit Divisor(std::int64_t d) : d_(d), reciprocal_(d > 0 ? 1.0 / static_cast<double>(d) : 0.0) {}
    std::int64_t Floor(std::int64_t n) const {
        std::int64_t q = static_cast<std::int64_t>(static_cast<double>(n) * reciprocal_);
        std::int64_t r = n - q * d_;
        while (r < 0) {
            --q;
            r += d_;
        }
        while (r >= d_) {
            ++q;
            r -= d_;
        }
        return q;
    }
    std::int64_t value() const { return d_; }
    // The quotient give or take one, for where only a guess is wanted.
    std::int64_t Roughly(std::int64_t n) const {
        return static_cast<std::int64_t>(static_cast<double>(n) * reciprocal_);
    }

private:
    std::int64_t d_;
    double reciprocal_;
};

// n / area as C truncates it, for n growing by a fixed step from pixel to pixel (or row to row): a
// quotient and a remainder carried along instead of a division at every step.
class Quotient {
public:
    Quotient(std::int64_t n, std::int64_t step, const Divisor& area) : area_(static_cast<std::uint32_t>(area.value())) {
        Start(n, area);
        const std::int64_t stepQ = area.Floor(step);
        stepQ_ = static_cast<std::int32_t>(stepQ);
        stepR_ = static_cast<std::uint32_t>(step - stepQ * area.value());
    }
    // The same with the step's quotient and remainder taken from stepping (by the same area).
    Quotient(std::int64_t n, const Divisor& area, const Quotient& stepping)
        : area_(static_cast<std::uint32_t>(area.value())), stepR_(stepping.stepR_), stepQ_(stepping.stepQ_) {
        Start(n, area);
    }
    int Truncated() const { return q_ < 0 && r_ != 0 ? q_ + 1 : q_; }
    // The quotient rounded down (which is the truncated one for sums that are not negative).
    int Whole() const { return q_; }
    void Step() {
        // Both remainders are below the area (under 2^31), so their sum fits.
        r_ += stepR_;
        const bool carry = r_ >= area_;
        r_ -= carry ? area_ : 0;
        q_ += stepQ_ + (carry ? 1 : 0);
    }

private:
    void Start(std::int64_t n, const Divisor& area) {
        const std::int64_t q = area.Floor(n);
        q_ = static_cast<std::int32_t>(q);
        r_ = static_cast<std::uint32_t>(n - q * area.value());
    }
    std::uint32_t area_, r_ = 0, stepR_ = 0;
    std::int32_t q_ = 0, stepQ_ = 0;
};

// The steps x of a row (from 0) at which w + x * step + bias >= 0 narrowed into [first, last],
// from bound = floor((w + bias) / |step|) (or w + bias itself for no step): from -bound on when
// the edge value grows along the row, up to bound when it falls. False when none is left.
bool Inside(int bound, int step, std::int64_t& first, std::int64_t& last) {
    if (step > 0)
        first = std::max<std::int64_t>(first, -bound);
    else if (step < 0)
        last = std::min<std::int64_t>(last, bound);
    else if (bound < 0)
        return false;
    return first <= last;
}


// Texels onto pixels in SDL's integer sums for a blending texture: each channel of the texel
// modulated by the triangle's colour (c * m / 255, rounded down), then the colour channels weighted
// by the texel's alpha and the pixel's channels by what it leaves, each rounded down on its own.
// For a texel with no alpha those sums leave the pixel as it was, and for a whole one they give
// the texel itself, so one formula serves every texel; four pixels are taken at a time in 16-bit
// lanes (no product there passes 255 * 255, and x / 255 is exactly (x + 1 + (x >> 8)) >> 8).
template <bool kColour, bool kAlpha>
class TexelBlend {
public:
    explicit TexelBlend(Color32 colour) : mr_(colour.r), mg_(colour.g), mb_(colour.b), ma_(colour.a) {}

    void One(Color32 t, std::uint8_t* dst) const {
        std::uint32_t sa = t.a;
        if constexpr (kAlpha) sa = sa * ma_ / 255;
        if (sa == 0) return;
        if constexpr (!kColour) {
            if (sa == 255) {
                std::memcpy(dst, &t, 4);
                return;
            }
        }
        std::uint32_t sr = t.r, sg = t.g, sb = t.b;
        if constexpr (kColour) {
            sr = sr * mr_ / 255;
            sg = sg * mg_ / 255;
            sb = sb * mb_ / 255;
        }
        if (sa == 255) {
            dst[0] = static_cast<std::uint8_t>(sr);
            dst[1] = static_cast<std::uint8_t>(sg);
            dst[2] = static_cast<std::uint8_t>(sb);
            dst[3] = 255;
            return;
        }
        sr = sr * sa / 255;
        sg = sg * sa / 255;
        sb = sb * sa / 255;
        const std::uint32_t keep = 255 - sa;
        dst[0] = static_cast<std::uint8_t>(sr + keep * dst[0] / 255);
        dst[1] = static_cast<std::uint8_t>(sg + keep * dst[1] / 255);
        dst[2] = static_cast<std::uint8_t>(sb + keep * dst[2] / 255);
        dst[3] = static_cast<std::uint8_t>(sa + keep * dst[3] / 255);
    }

    // n texels (laid out as the pixels are) onto n pixels.
    void Many(const Color32* texels, std::uint8_t* dst, std::int64_t n) const {
        std::int64_t i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128(), alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        const __m128i full = _mm_set1_epi16(255), one = _mm_set1_epi16(1);
        // The alpha lanes of two pixels, and the modulating colour of two pixels.
        const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
        const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
        const __m128i modulate = _mm_setr_epi16(
            static_cast<short>(kColour ? mr_ : 255), static_cast<short>(kColour ? mg_ : 255),
            static_cast<short>(kColour ? mb_ : 255), static_cast<short>(kAlpha ? ma_ : 255),
            static_cast<short>(kColour ? mr_ : 255), static_cast<short>(kColour ? mg_ : 255),
            static_cast<short>(kColour ? mb_ : 255), static_cast<short>(kAlpha ? ma_ : 255));
        const auto div255 = [&](__m128i x) {
            return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
        };
        const auto two = [&](__m128i t, __m128i d) {
            if constexpr (kColour || kAlpha) t = div255(_mm_mullo_epi16(t, modulate));
            // Each pixel's alpha in all its lanes.
            const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
            const __m128i weight = _mm_or_si128(_mm_and_si128(a, colourLanes), alphaLanes);
            const __m128i src = div255(_mm_mullo_epi16(t, weight));
            return _mm_add_epi16(src, div255(_mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
        };
        for (; i + 4 <= n; i += 4) {
            const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
            const int alpha = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(t, alphaBytes), zero));
            if (alpha == 0xFFFF) continue;  // no texel with any alpha
            std::uint8_t* const at = dst + i * 4;
            if constexpr (!kColour && !kAlpha) {
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(t, alphaBytes), alphaBytes)) == 0xFFFF) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), t);  // all whole: the texels themselves
                    continue;
                }
            }
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const __m128i lo = two(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(d, zero));
            const __m128i hi = two(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; i < n; ++i) One(texels[i], dst + i * 4);
    }

private:
    std::uint32_t mr_, mg_, mb_, ma_;
};

// Texels gathered for one stretch of a row before they are blended.
constexpr int kGathered = 64;

}  // namespace

// The corners as SDL queues them (whole pixels toward zero, then half pixels) and what follows
// from them: coverage, bounds and the top-left rule. False for corners past SDL's sums or of
// different colours.
bool SoftwareTriangle::Corners(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    const DrawVertex* v[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        if (!(std::fabs(v[i]->x) < kMaxCorner && std::fabs(v[i]->y) < kMaxCorner)) return false;
        d_[i] = {static_cast<int>(v[i]->x) << kFpBits, static_cast<int>(v[i]->y) << kFpBits};
    }
    if (a.r != b.r || a.r != c.r || a.g != b.g || a.g != c.g || a.b != b.b || a.b != c.b || a.a != b.a || a.a != c.a)
        return false;
    colour_ = Color32(a.r, a.g, a.b, a.a);
    const Edge d0{d_[0].x, d_[0].y}, d1{d_[1].x, d_[1].y}, d2{d_[2].x, d_[2].y};
    const int area = Cross(d0, d1, d2.x, d2.y);
    area_ = std::abs(area);
    clockwise_ = area > 0;
    const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    bounds_ = {minX >> kFpBits, minY >> kFpBits, (maxX - minX) >> kFpBits, (maxY - minY) >> kFpBits};
    bias_[0] = IsTopLeft(d1, d2, clockwise_) ? 0 : -1;
    bias_[1] = IsTopLeft(d2, d0, clockwise_) ? 0 : -1;
    bias_[2] = IsTopLeft(d0, d1, clockwise_) ? 0 : -1;
    return true;
}

bool SoftwareTriangle::PrepareOpaque(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    texels_ = nullptr;
    spans_ = nullptr;
    return Corners(a, b, c) && colour_.a == 255;
}

bool SoftwareTriangle::PrepareBlended(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    texels_ = nullptr;
    spans_ = nullptr;
    return Corners(a, b, c);
}

TexelSpans TexelSpans::Of(const Texture2D& texture) {
    const int w = texture.width(), h = texture.height();
    TexelSpans spans;
    spans.first.assign(static_cast<std::size_t>(std::max(h, 0)), 0);
    spans.last.assign(static_cast<std::size_t>(std::max(h, 0)), -1);
    const auto& pixels = texture.pixels();
    if (pixels.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(std::max(h, 0))) {
        // Not the texture's pixels (yet): every column counts.
        std::fill(spans.last.begin(), spans.last.end(), w - 1);
        return spans;
    }
    for (int y = 0; y < h; ++y) {
        const Color32* row = pixels.data() + static_cast<std::ptrdiff_t>(y) * w;
        int first = 0, last = w - 1;
        while (first < w && row[first].a == 0) ++first;
        while (last >= first && row[last].a == 0) --last;
        spans.first[static_cast<std::size_t>(y)] = first;
        spans.last[static_cast<std::size_t>(y)] = last;
    }
    return spans;
}

bool SoftwareTriangle::Prepare(const Texture2D& texture, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                               const TexelSpans* spans) {
    const int w = texture.width(), h = texture.height();
    if (w <= 0 || h <= 0) return false;
    const DrawVertex* v[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        // SDL refuses texture coordinates outside the texture (and so the whole call).
        if (!(v[i]->u >= 0.0f && v[i]->u <= 1.0f && v[i]->v >= 0.0f && v[i]->v <= 1.0f)) return false;
        // As SDL queues them: whole texels toward zero.
        s_[i] = {static_cast<int>(v[i]->u * static_cast<float>(w)), static_cast<int>(v[i]->v * static_cast<float>(h))};
    }
    if (!Corners(a, b, c)) return false;
    modulateColour_ = a.r != 255 || a.g != 255 || a.b != 255;
    modulateAlpha_ = a.a != 255;
    texels_ = texture.pixels().data();
    spans_ = spans && spans->first.size() == static_cast<std::size_t>(h) ? spans : nullptr;
    texWidth_ = w;
    texHeight_ = h;
    if (area_ == 0) return true;  // SDL draws nothing

    // SDL interpolates up to the largest texel corner included, so it takes that one back by one.
    const int sMaxX = std::max({s_[0].x, s_[1].x, s_[2].x}), sMinX = std::min({s_[0].x, s_[1].x, s_[2].x});
    const int sMaxY = std::max({s_[0].y, s_[1].y, s_[2].y}), sMinY = std::min({s_[0].y, s_[1].y, s_[2].y});
    for (Point& s : s_) {
        if (sMaxX > sMinX && s.x == sMaxX) --s.x;
        if (sMaxY > sMinY && s.y == sMaxY) --s.y;
    }
    for (const Point& s : s_)
        if (s.x < 0 || s.y < 0 || s.x >= w || s.y >= h) return false;
    // SDL keeps texel corner x area in a 32-bit int.
    constexpr std::int64_t kMaxInt = std::numeric_limits<int>::max();
    if (static_cast<std::int64_t>(s_[2].x) * area_ > kMaxInt || static_cast<std::int64_t>(s_[2].y) * area_ > kMaxInt)
        return false;
    return true;
}

template <bool kColour, bool kAlpha>
void SoftwareTriangle::DrawAs(const PixelImage& image, const PixelRect& clip) const {
    if (area_ == 0) return;
    const PixelRect full{0, 0, image.width, image.height};
    const PixelRect r = Intersect(Intersect(bounds_, full), Intersect(clip, full));
    if (r.w <= 0 || r.h <= 0) return;

    const Edge d0{d_[0].x, d_[0].y}, d1{d_[1].x, d_[1].y}, d2{d_[2].x, d_[2].y};
    const int sign = clockwise_ ? 1 : -1;
    // Edge values at the first pixel's centre and their steps along a row and down a column.
    const int px = (r.x << kFpBits) + (1 << kFpBits) / 2, py = (r.y << kFpBits) + (1 << kFpBits) / 2;
    int row0 = sign * Cross(d1, d2, px, py), row1 = sign * Cross(d2, d0, px, py), row2 = sign * Cross(d0, d1, px, py);
    const int stepX0 = sign * ((d1.y - d2.y) << kFpBits), stepX1 = sign * ((d2.y - d0.y) << kFpBits),
              stepX2 = sign * ((d0.y - d1.y) << kFpBits);
    const int stepY0 = sign * ((d2.x - d1.x) << kFpBits), stepY1 = sign * ((d0.x - d2.x) << kFpBits),
              stepY2 = sign * ((d1.x - d0.x) << kFpBits);

    const std::int64_t area = area_;
    const std::int64_t s20x = s_[0].x - s_[2].x, s21x = s_[1].x - s_[2].x;
    const std::int64_t s20y = s_[0].y - s_[2].y, s21y = s_[1].y - s_[2].y;
    const std::int64_t s2xArea = static_cast<std::int64_t>(s_[2].x) * area,
                       s2yArea = static_cast<std::int64_t>(s_[2].y) * area;
    const std::int64_t texStepX = stepX0 * s20x + stepX1 * s21x, texStepY = stepX0 * s20y + stepX1 * s21y;
    // The divisions each row makes, by numbers fixed for the triangle.
    const Divisor byArea(area), byStepX(std::abs(texStepX)), byStepY(std::abs(texStepY));
    // Each edge's bound on the pixels of a row (see Inside), carried from row to row.
    const Divisor byEdge0(std::max(std::abs(stepX0), 1)), byEdge1(std::max(std::abs(stepX1), 1)),
        byEdge2(std::max(std::abs(stepX2), 1));
    Quotient bound0(row0 + bias_[0], stepY0, byEdge0), bound1(row1 + bias_[1], stepY1, byEdge1),
        bound2(row2 + bias_[2], stepY2, byEdge2);
    const Quotient texStepping(0, texStepX, byArea);  // the step along a row, for each run

    const std::uint32_t mr = colour_.r, mg = colour_.g, mb = colour_.b;
    // Kept in locals: the pixel writes below could otherwise alias them.
    const Color32* const texels = texels_;
    const std::ptrdiff_t texWidth = texWidth_, lastRow = texHeight_ - 1;
    const TexelSpans* const spans = spans_;
    // A colour filled: its channels as SDL's blit weights them.
    const std::uint32_t fillAlpha = colour_.a, fillKeep = 255 - fillAlpha;
    const std::uint32_t fill[4] = {(mr * fillAlpha) >> 8, (mg * fillAlpha) >> 8, (mb * fillAlpha) >> 8,
                                   (fillAlpha * 255) >> 8};
    // The change of the texel sums from one row of pixels to the next, to fetch texels ahead.
    const std::int64_t texRowStepX = stepY0 * s20x + stepY1 * s21x, texRowStepY = stepY0 * s20y + stepY1 * s21y;
    const TexelBlend<kColour, kAlpha> blend(colour_);
    // The texel row's step along a row of pixels, for rows that cross texel rows.
    const Quotient texSteppingY(0, texStepY, byArea);
    Color32 gathered[kGathered];
    // Narrows [from, to], pixels x to end of a row (from x on), to those whose texel column lies
    // in [c0, c1]; none left when from > to.
    const auto Narrow = [&](std::int64_t x, std::int64_t end, std::int64_t c0, std::int64_t c1, std::int64_t& from,
                            std::int64_t& to, std::int64_t nx0) {
        const std::int64_t below = c0 * area, above = (c1 + 1) * area - 1;  // bounds of the sum
        const std::int64_t nx = nx0 + x * texStepX, nxEnd = nx + (end - x) * texStepX;
        if (std::min(nx, nxEnd) >= below && std::max(nx, nxEnd) <= above) {
            // The whole stretch lies in the span, as it mostly does.
        } else if (texStepX > 0) {
            if (below > nx) from = x + byStepX.Floor(below - nx + texStepX - 1);
            to = above < nx ? x - 1 : std::min(to, x + byStepX.Floor(above - nx));
        } else if (texStepX < 0) {
            const std::int64_t step = -texStepX;
            if (nx > above) from = x + byStepX.Floor(nx - above + step - 1);
            to = nx < below ? x - 1 : std::min(to, x + byStepX.Floor(nx - below));
        } else if (nx < below || nx > above) {
            to = x - 1;
        }
    };
    for (int y = 0; y < r.h;
         ++y, row0 += stepY0, row1 += stepY1, row2 += stepY2, bound0.Step(), bound1.Step(), bound2.Step()) {
        // The pixels of this row that SDL's test takes, found from the three edges at once.
        std::int64_t first = 0, last = r.w - 1;
        if (!Inside(bound0.Whole(), stepX0, first, last) || !Inside(bound1.Whole(), stepX1, first, last) ||
            !Inside(bound2.Whole(), stepX2, first, last))
            continue;
        std::uint8_t* const rowStart = image.pixels + static_cast<std::ptrdiff_t>(r.y + y) * image.pitch;
        if (!texels) {
            if (fillAlpha == 0) continue;  // SDL's blit leaves the pixels as they were
            if (fillAlpha == 255) {
                // SDL writes an opaque colour as it is.
                const std::uint32_t pixel = std::uint32_t{colour_.r} | std::uint32_t{colour_.g} << 8 |
                                            std::uint32_t{colour_.b} << 16 | std::uint32_t{255} << 24;
                for (std::int64_t x = first; x <= last; ++x) std::memcpy(rowStart + (r.x + x) * 4, &pixel, 4);
                continue;
            }
            // SDL's blit of a pixel with some alpha: each channel of the colour and of the pixel
            // weighted by the alpha and by what it leaves, each rounded down on its own (the
            // colour's alpha is weighted by 255).
            std::uint8_t* dst = rowStart + (r.x + first) * 4;
            std::int64_t x = first;
#if defined(__SSE2__)
            // Four pixels at a time, in 16-bit lanes: the same sums, none of them past 16 bits.
            const __m128i zero = _mm_setzero_si128(), keep16 = _mm_set1_epi16(static_cast<short>(fillKeep));
            const __m128i fill16 =
                _mm_setr_epi16(static_cast<short>(fill[0]), static_cast<short>(fill[1]), static_cast<short>(fill[2]),
                               static_cast<short>(fill[3]), static_cast<short>(fill[0]), static_cast<short>(fill[1]),
                               static_cast<short>(fill[2]), static_cast<short>(fill[3]));
            for (; x + 3 <= last; x += 4, dst += 16) {
                const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
                const __m128i lo =
                    _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pixels, zero), keep16), 8), fill16);
                const __m128i hi =
                    _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pixels, zero), keep16), 8), fill16);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(lo, hi));
            }
#endif
            for (; x <= last; ++x, dst += 4) {
                dst[0] = static_cast<std::uint8_t>(fill[0] + ((dst[0] * fillKeep) >> 8));
                dst[1] = static_cast<std::uint8_t>(fill[1] + ((dst[1] * fillKeep) >> 8));
                dst[2] = static_cast<std::uint8_t>(fill[2] + ((dst[2] * fillKeep) >> 8));
                dst[3] = static_cast<std::uint8_t>(fill[3] + ((dst[3] * fillKeep) >> 8));
            }
            continue;
        }
        const std::int64_t nx0 = row0 * s20x + row1 * s21x + s2xArea, ny0 = row0 * s20y + row1 * s21y + s2yArea;
        std::uint8_t* const dstRow = rowStart + static_cast<std::ptrdiff_t>(r.x) * 4;
        // Inside the triangle both sums are those of its corners weighted by the (non-negative)
        // edge values, so the texels are their quotients, whole rounds down and truncation agree.
        // Each run of pixels on one texel row then reads that row only, and needs no pixel whose
        // texel lies outside the row's span.
        if (nx0 + first * texStepX >= 0 && nx0 + last * texStepX >= 0 && ny0 + first * texStepY >= 0 &&
            ny0 + last * texStepY >= 0) {
            if (texStepY != 0) {
                // The texel row changes along the row: each pixel's texel found by stepping both
                // quotients, without cutting the row into runs. Only the pixels whose texel
                // column lies in the spans of the texel rows the row crosses are visited.
                std::int64_t from = first, to = last;
                if (spans) {
                    const std::int64_t tyFirst = byArea.Floor(ny0 + first * texStepY),
                                       tyLast = byArea.Floor(ny0 + last * texStepY);
                    std::int64_t c0 = texWidth, c1 = -1;
                    for (std::int64_t ty = std::min(tyFirst, tyLast); ty <= std::max(tyFirst, tyLast); ++ty) {
                        const auto row = static_cast<std::size_t>(lastRow - ty);
                        c0 = std::min<std::int64_t>(c0, spans->first[row]);
                        c1 = std::max<std::int64_t>(c1, spans->last[row]);
                    }
                    if (c0 > c1) continue;  // see-through texels only
                    Narrow(first, last, c0, c1, from, to, nx0);
                    if (from > to) continue;
                }
                Quotient srcX(nx0 + from * texStepX, byArea, texStepping);
                Quotient srcY(ny0 + from * texStepY, byArea, texSteppingY);
                for (std::int64_t x = from; x <= to;) {
                    const std::int64_t n = std::min<std::int64_t>(kGathered, to - x + 1);
                    for (std::int64_t i = 0; i < n; ++i, srcX.Step(), srcY.Step())
                        gathered[i] = texels[(lastRow - srcY.Whole()) * texWidth + srcX.Whole()];
                    blend.Many(gathered, dstRow + x * 4, n);
                    x += n;
                }
                continue;
            }
            for (std::int64_t x = first; x <= last;) {
                // (Every quotient below is of a sum that is not negative.)
                const std::int64_t ny = ny0 + x * texStepY, ty = byArea.Floor(ny);
                std::int64_t end = last;  // the last pixel of the run on this texel row
                if (texStepY > 0)
                    end = std::min(end, x + byStepY.Floor((ty + 1) * area - 1 - ny));
                else if (texStepY < 0)
                    end = std::min(end, x + byStepY.Floor(ny - ty * area));
                const std::ptrdiff_t row = lastRow - ty;
                std::int64_t c0 = 0, c1 = texWidth - 1;
                if (spans) {
                    c0 = spans->first[static_cast<std::size_t>(row)];
                    c1 = spans->last[static_cast<std::size_t>(row)];
                }
                std::int64_t from = x, to = c0 <= c1 ? end : x - 1;
                if (from <= to) Narrow(x, end, c0, c1, from, to, nx0);
                if (from <= to) {
                    // Texels come from memory late; those two rows of pixels on are asked for now.
                    const std::int64_t aheadY = ny0 + from * texStepY + 2 * texRowStepY;
                    const std::int64_t aheadFrom = nx0 + from * texStepX + 2 * texRowStepX,
                                       aheadTo = nx0 + to * texStepX + 2 * texRowStepX;
                    const std::ptrdiff_t aheadRow =
                        lastRow - std::clamp<std::int64_t>(byArea.Roughly(aheadY), 0, lastRow);
                    const std::int64_t c0Ahead = std::clamp<std::int64_t>(byArea.Roughly(std::min(aheadFrom, aheadTo)),
                                                                          0, texWidth - 1),
                                       c1Ahead = std::clamp<std::int64_t>(byArea.Roughly(std::max(aheadFrom, aheadTo)),
                                                                          0, texWidth - 1);
                    const Color32* const aheadRowStart = texels + aheadRow * texWidth;
                    for (std::int64_t c = c0Ahead; c < c1Ahead + 16; c += 16)
                        __builtin_prefetch(aheadRowStart + std::min(c, c1Ahead));
                    const Color32* const texRow = texels + row * texWidth;
                    Quotient srcX(nx0 + from * texStepX, byArea, texStepping);
                    // The sums are not negative here: the texel is their whole quotient.
                    for (std::int64_t at = from; at <= to;) {
                        const std::int64_t n = std::min<std::int64_t>(kGathered, to - at + 1);
                        for (std::int64_t i = 0; i < n; ++i, srcX.Step()) gathered[i] = texRow[srcX.Whole()];
                        blend.Many(gathered, dstRow + at * 4, n);
                        at += n;
                    }
                }
                x = end + 1;
            }
            continue;
        }
        Quotient srcX(nx0 + first * texStepX, texStepX, byArea);
        Quotient srcY(ny0 + first * texStepY, texStepY, byArea);
        std::uint8_t* dst = dstRow + first * 4;
        for (std::int64_t x = first; x <= last; ++x, dst += 4, srcX.Step(), srcY.Step()) {
            const int tx = srcX.Truncated(), ty = srcY.Truncated();
            blend.One(texels[(lastRow - ty) * texWidth + tx], dst);
        }
    }
}

void SoftwareTriangle::Draw(const PixelImage& image, const PixelRect& clip) const {
    if (!texels_ || (!modulateColour_ && !modulateAlpha_))
        DrawAs<false, false>(image, clip);
    else if (!modulateAlpha_)
        DrawAs<true, false>(image, clip);
    else if (!modulateColour_)
        DrawAs<false, true>(image, clip);
    else
        DrawAs<true, true>(image, clip);
}

}  // namespace engine
