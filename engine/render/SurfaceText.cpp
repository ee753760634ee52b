#include "engine/render/SurfaceText.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/FontProvider.h"
#include "engine/ui/RichText.h"

namespace engine {

namespace {

float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Paints one glyph picture (white letters, coverage in alpha, from its atlas) in the colour
// over the pixels (top row first), its top left corner at (left, top), scaled by k.
void PaintGlyph(std::vector<Color32>& pixels, int width, int height, const GlyphImage& g, float left, float top, float k,
                const Color& colour) {
    const Texture2D& atlas = *g.atlas;
    const int aw = atlas.width(), ah = atlas.height();
    const float ax0 = g.u0 * static_cast<float>(aw), ay0 = g.v0 * static_cast<float>(ah);
    const int x0 = static_cast<int>(std::floor(left)), y0 = static_cast<int>(std::floor(top));
    const int x1 = static_cast<int>(std::ceil(left + g.width * k)), y1 = static_cast<int>(std::ceil(top + g.height * k));
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
        const float sy = (static_cast<float>(y) + 0.5f - top) / k;
        if (sy < 0.0f || sy >= g.height) continue;
        const int atlasRowFromTop = static_cast<int>(ay0 + sy);
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
            const float sx = (static_cast<float>(x) + 0.5f - left) / k;
            if (sx < 0.0f || sx >= g.width) continue;
            const Color32 texel = atlas.GetPixel32(static_cast<int>(ax0 + sx), ah - 1 - atlasRowFromTop);
            const float a = static_cast<float>(texel.a) / 255.0f * colour.a;
            if (a <= 0.0f) continue;
            Color32& out = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            const Color under = out;
            const float outA = a + under.a * (1.0f - a);
            const auto over = [&](float src, float dst) { return (src * a + dst * under.a * (1.0f - a)) / outA; };
            out = Color32(Color(over(colour.r, under.r), over(colour.g, under.g), over(colour.b, under.b), outA));
        }
    }
}

}  // namespace

SurfaceText::Key SurfaceText::CurrentKey() const {
    return Key{text_,
               Finite(size.x, 0.0f),
               Finite(size.y, 0.0f),
               Finite(fontSize, 0.0f),
               Finite(minimumFontSize, 0.0f),
               Finite(pixelsPerUnit, 0.0f),
               bold,
               enableWordWrapping,
               richText,
               shrinkToFit,
               static_cast<int>(horizontalAlignment),
               static_cast<int>(verticalAlignment),
               color,
               FontProvider::generation()};
}

void SurfaceText::Refresh() const {
    const Key key = CurrentKey();
    if (made_ && key == key_) return;
    made_ = true;
    key_ = key;
    texture_.reset();
    lines_ = 0;
    shownSize_ = std::max(0.0f, key.fontSize);
    if (key.width <= 0.0f || key.height <= 0.0f || shownSize_ <= 0.0f) return;

    FontProvider& font = FontProvider::Current();
    TextLayout::Settings settings;
    settings.width = key.width;
    settings.height = key.height;
    settings.wordWrap = key.wrap;
    settings.horizontal = horizontalAlignment;
    settings.vertical = verticalAlignment;
    RichText::Parsed parsed;
    TextLayout::Result layout;
    const auto layOut = [&](float at) {
        settings.baseSize = at;
        parsed = RichText::Parse(text_, color, at, bold, richText);
        layout = TextLayout::Layout(parsed, settings, font);
    };
    const auto fits = [&] {
        if (layout.preferredHeight > key.height * 1.001f) return false;
        for (const auto& line : layout.lines)
            if (line.width > key.width * 1.001f) return false;
        return true;
    };
    layOut(shownSize_);
    const float smallest = std::max(1e-4f, std::min(shownSize_, key.minimumFontSize));
    while (key.shrink && !fits() && shownSize_ > smallest) {
        shownSize_ = std::max(smallest, shownSize_ * 0.92f);
        layOut(shownSize_);
    }
    lines_ = static_cast<int>(layout.lines.size());

    float ppu = std::max(1.0f, key.pixelsPerUnit);
    const float side = std::max(key.width, key.height) * ppu;
    if (side > static_cast<float>(kMaxTextureSide)) ppu *= static_cast<float>(kMaxTextureSide) / side;
    const int width = std::max(1, static_cast<int>(std::ceil(key.width * ppu)));
    const int height = std::max(1, static_cast<int>(std::ceil(key.height * ppu)));
    // Transparent pixels carry the text's colour, so filtering at the letters' edges adds no dark fringe.
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                Color32(Color(color.r, color.g, color.b, 0.0f)));
    bool painted = false;
    for (std::size_t i = 0; i < parsed.characters.size(); ++i) {
        const auto& c = parsed.characters[i];
        if (c.isWhiteSpace() || c.sprite >= 0) continue;
        const auto& b = layout.boxes[i];
        const int pixelSize = static_cast<int>(std::lround(c.size * ppu));
        GlyphImage g;
        if (pixelSize < 1 || !font.Glyph(c.codepoint, pixelSize, c.bold, g) || !g.atlas) continue;
        const float k = c.size * ppu / static_cast<float>(pixelSize);
        PaintGlyph(pixels, width, height, g, b.x * ppu + g.bearingX * k, b.baseline * ppu - g.bearingY * k, k, c.color);
        painted = true;
    }
    if (!painted) return;
    // Texture rows count from the bottom.
    std::vector<Color32> rows(pixels.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                    rows.begin() + static_cast<std::ptrdiff_t>(height - 1 - y) * width);
    texture_ = Texture2D::Create(width, height, Color::clear());
    texture_->SetPixels32(rows);
    texture_->wrapMode = TextureWrapMode::Clamp;
    texture_->name = "SurfaceText";
    uvMax_ = {key.width * ppu / static_cast<float>(width), key.height * ppu / static_cast<float>(height)};
}

float SurfaceText::shownFontSize() const {
    Refresh();
    return shownSize_;
}

int SurfaceText::lineCount() const {
    Refresh();
    return lines_;
}

std::shared_ptr<Texture2D> SurfaceText::texture() const {
    Refresh();
    return texture_;
}

void SurfaceText::CollectGeometry(const RenderView&, RenderItem& item) const {
    Refresh();
    const Transform* t = transform();
    item.sortPosition = t->position();
    if (!texture_) return;
    const Material* mat = drawMaterial();
    const Color tint = mat ? mat->GetColor(Material::kBaseColor) : Color::white();
    item.texture = texture_;
    item.lit = false;
    const float hx = key_.width * 0.5f, hy = key_.height * 0.5f;
    const Vector3 corners[4] = {t->TransformPoint({-hx, -hy, 0.0f}), t->TransformPoint({hx, -hy, 0.0f}),
                                t->TransformPoint({hx, hy, 0.0f}), t->TransformPoint({-hx, hy, 0.0f})};
    // The texture's top rows hold the rectangle's top; the last column and row may be padding.
    AppendQuad(item, corners, (t->rotation() * Vector3(0.0f, 0.0f, -1.0f)).Normalized(), tint,
               {0.0f, 1.0f - uvMax_.y}, {uvMax_.x, 1.0f}, twoSided);
}

}  // namespace engine
