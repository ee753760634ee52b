#include "engine/render/Texture2D.h"

#include <algorithm>

#include "engine/render/PngCodec.h"

namespace engine {

Texture2D::Texture2D(int width, int height) : Texture2D(width, height, Color::white()) {}

Texture2D::Texture2D(int width, int height, const Color& fill)
    : Texture(width, height),
      pixels_(static_cast<std::size_t>(this->width()) * static_cast<std::size_t>(this->height()), Color32(fill)) {}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, const Color& fill) {
    return std::make_shared<Texture2D>(width, height, fill);
}

Texture2D::Texture2D(int width, int height, Deferred) : Texture(width, height) {}

std::shared_ptr<Texture2D> Texture2D::CreateDeferred(int width, int height, PixelSource source) {
    std::shared_ptr<Texture2D> texture(new Texture2D(width, height, Deferred{}));
    if (source)
        texture->source_ = std::move(source);
    else
        texture->MakePixels();
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::CreateRegion(std::shared_ptr<const Texture2D> sheet, int x, int y, int w, int h) {
    return CreateDeferred(w, h, [sheet = std::move(sheet), x, y](Texture2D& out) {
        if (!sheet) return;
        const int width = out.width(), height = out.height();
        const std::vector<Color32>& from = sheet->pixels();
        if (x >= 0 && y >= 0 && x + width <= sheet->width() && y + height <= sheet->height()) {
            for (int row = 0; row < height; ++row)
                std::copy_n(&from[static_cast<std::size_t>(y + row) * sheet->width() + x], width,
                            &out.pixels_[static_cast<std::size_t>(row) * width]);
        } else {
            for (int row = 0; row < height; ++row)
                for (int col = 0; col < width; ++col)
                    out.pixels_[static_cast<std::size_t>(row) * width + col] = sheet->GetPixel32(x + col, y + row);
        }
        out.Touch();
    });
}

void Texture2D::MakePixels() const {
    if (!source_ && pixels_.size() == static_cast<std::size_t>(width()) * height()) return;
    pixels_.assign(static_cast<std::size_t>(width()) * height(), Color32{});
    if (!source_) return;
    // Cleared first: the source fills the texture through members that make pixels too.
    PixelSource source = std::move(source_);
    source_ = nullptr;
    source(const_cast<Texture2D&>(*this));
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    MakePixels();
    if (pixels_.empty()) return {};
    x = std::clamp(x, 0, width() - 1);
    y = std::clamp(y, 0, height() - 1);
    return pixels_[static_cast<std::size_t>(y) * width() + x];
}

void Texture2D::SetPixel(int x, int y, const Color& color) { SetPixel32(x, y, Color32(color)); }

void Texture2D::SetPixel32(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    MakePixels();
    pixels_[static_cast<std::size_t>(y) * width() + x] = color;
    Touch();
}

void Texture2D::Fill(const Color& color) {
    MakePixels();
    std::fill(pixels_.begin(), pixels_.end(), Color32(color));
    Touch();
}

bool Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    MakePixels();
    if (pixels.size() != pixels_.size()) return false;
    pixels_ = pixels;
    Touch();
    return true;
}

void Texture2D::LoadTopDownRGBA(int width, int height, const std::uint8_t* rgba) {
    source_ = nullptr;  // every pixel is replaced
    SetSize(width, height);
    pixels_.assign(static_cast<std::size_t>(this->width()) * this->height(), Color32{});
    for (int row = 0; row < this->height(); ++row) {
        const std::uint8_t* src = rgba + static_cast<std::size_t>(row) * this->width() * 4;
        Color32* dst = &pixels_[static_cast<std::size_t>(this->height() - 1 - row) * this->width()];
        for (int x = 0; x < this->width(); ++x)
            dst[x] = Color32(src[x * 4], src[x * 4 + 1], src[x * 4 + 2], src[x * 4 + 3]);
    }
}

void Texture2D::WriteTopDownBlock(int x, int rowFromTop, int w, int h, const std::uint8_t* rgba, int pitch) {
    MakePixels();
    for (int row = 0; row < h; ++row) {
        const int ty = rowFromTop + row;
        if (ty < 0 || ty >= height()) continue;
        const std::uint8_t* src = rgba + static_cast<std::size_t>(row) * pitch;
        Color32* dst = &pixels_[static_cast<std::size_t>(height() - 1 - ty) * width()];
        for (int col = 0; col < w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= width()) continue;
            dst[tx] = Color32(src[col * 4], src[col * 4 + 1], src[col * 4 + 2], src[col * 4 + 3]);
        }
    }
    Touch();
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    MakePixels();
    std::vector<std::uint8_t> rgba(pixels_.size() * 4);
    for (int row = 0; row < height(); ++row) {
        const Color32* src = &pixels_[static_cast<std::size_t>(height() - 1 - row) * width()];
        std::uint8_t* dst = &rgba[static_cast<std::size_t>(row) * width() * 4];
        for (int x = 0; x < width(); ++x) {
            dst[x * 4] = src[x].r;
            dst[x * 4 + 1] = src[x].g;
            dst[x * 4 + 2] = src[x].b;
            dst[x * 4 + 3] = src[x].a;
        }
    }
    return PngCodec::Encode(width(), height(), rgba);
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& png, std::string* error) {
    PngCodec::Image image;
    std::string why;
    if (!PngCodec::Decode(png, image, why)) {
        if (error) *error = why;
        return false;
    }
    LoadTopDownRGBA(image.width, image.height, image.rgba.data());
    return true;
}

}  // namespace engine
