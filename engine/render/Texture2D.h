#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/render/Texture.h"

namespace engine {

// A texture whose RGBA pixels live in memory. Row 0 is the bottom row, as GetPixel
// counts them; PNG files are written and read top row first.
class Texture2D final : public Texture {
public:
    Texture2D(int width, int height);
    Texture2D(int width, int height, const Color& fill);
    static std::shared_ptr<Texture2D> Create(int width, int height, const Color& fill = Color::white());

    // Fills a texture's pixels (transparent black when it is called) through its public members.
    using PixelSource = std::function<void(Texture2D&)>;
    // A texture of a known size whose pixels are made only when something first reads or writes
    // them (a picture decoded when it is first drawn). The source runs once, on that thread.
    static std::shared_ptr<Texture2D> CreateDeferred(int width, int height, PixelSource source);
    // A deferred texture showing a rectangle of another: w x h pixels from x columns in and y rows
    // up from the sheet's bottom (beyond its edges, the edge pixels). Cut out of the sheet, whose
    // own pixels are made then too, when first used: a frame of a sheet costs nothing until drawn.
    static std::shared_ptr<Texture2D> CreateRegion(std::shared_ptr<const Texture2D> sheet, int x, int y, int w, int h);
    // False while a deferred texture's pixels are still to be made.
    bool pixelsMade() const { return !source_; }

    Color32 GetPixel32(int x, int y) const;  // outside the texture: clamped to the edge
    Color GetPixel(int x, int y) const { return GetPixel32(x, y); }
    void SetPixel(int x, int y, const Color& color);  // outside the texture: ignored
    void SetPixel32(int x, int y, Color32 color);
    void Fill(const Color& color);
    const std::vector<Color32>& pixels() const {
        MakePixels();
        return pixels_;
    }
    // Replaces every pixel (bottom row first); a buffer of the wrong size is refused.
    bool SetPixels32(const std::vector<Color32>& pixels);
    // Marks the pixels changed for the backend; SetPixel does so too.
    void Apply() { Touch(); }

    // The texture as PNG file bytes.
    std::vector<std::uint8_t> EncodeToPNG() const;
    // Replaces size and pixels with a decoded PNG. False (texture unchanged, error set) for
    // bytes that are not a readable PNG.
    bool LoadImage(const std::vector<std::uint8_t>& png, std::string* error = nullptr);
    // Copies pixels from top-row-first RGBA bytes (as backends read a frame).
    void LoadTopDownRGBA(int width, int height, const std::uint8_t* rgba);
    // Writes a block of top-row-first RGBA bytes whose top left corner is x columns in and
    // rowFromTop rows down; parts outside the texture are dropped.
    void WriteTopDownBlock(int x, int rowFromTop, int width, int height, const std::uint8_t* rgba, int pitch);

private:
    struct Deferred {};
    Texture2D(int width, int height, Deferred);
    void MakePixels() const;

    // Made on first use for a deferred texture, so reads that make them are still const.
    mutable std::vector<Color32> pixels_;
    mutable PixelSource source_;
};

}  // namespace engine
