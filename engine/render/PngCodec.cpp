#include "engine/render/PngCodec.h"

#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine {

std::vector<std::uint8_t> PngCodec::Encode(int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return {};
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) return {};
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr)) return {};
    out.resize(size);
    return out;
}

namespace {
// Reads the header into image; on failure the image is freed and error says why.
bool BeginRead(const std::vector<std::uint8_t>& bytes, png_image& image, std::string& error) {
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = "not a PNG image";
        if (image.opaque) png_image_free(&image);
        return false;
    }
    constexpr png_uint_32 kMaxSide = 16384;
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        png_image_free(&image);
        error = "PNG image size out of range";
        return false;
    }
    // The header alone sets the size of the pixel buffer: check it before that is allocated.
    if (std::uint64_t{image.width} * image.height > PngCodec::kMaxPixels) {
        error = "PNG image of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                " pixels is larger than the " + std::to_string(PngCodec::kMaxPixels) + " pixels an image may have";
        png_image_free(&image);
        return false;
    }
    return true;
}
}  // namespace

bool PngCodec::ReadSize(const std::vector<std::uint8_t>& bytes, int& width, int& height, std::string& error) {
    png_image image;
    if (!BeginRead(bytes, image, error)) return false;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    png_image_free(&image);
    return true;
}

bool PngCodec::Decode(const std::vector<std::uint8_t>& bytes, Image& out, std::string& error) {
    png_image image;
    if (!BeginRead(bytes, image, error)) return false;
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        error = std::string("damaged PNG image: ") + image.message;
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba = std::move(pixels);
    return true;
}

bool PngCodec::WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    if (bytes.empty()) {
        error = "nothing to write";
        return false;
    }
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot open " + path + " for writing";
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace engine
