#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// PNG encoding and decoding of 8-bit RGBA pixels, top row first (libpng).
class PngCodec {
public:
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };

    // The most pixels a decoded image may have (4096 x 4096, 64 MiB of RGBA): the game reads card
    // art, icons, frames and screenshots, all far smaller.
    static constexpr std::uint64_t kMaxPixels = std::uint64_t{4096} * 4096;

    static std::vector<std::uint8_t> Encode(int width, int height, const std::vector<std::uint8_t>& rgba);
    // False with a reason for anything that is not a readable PNG, is larger than 16384 on a side
    // or has more than kMaxPixels pixels; a too large image is refused before its pixels are allocated.
    static bool Decode(const std::vector<std::uint8_t>& bytes, Image& out, std::string& error);
    // The size from the file's header alone, checked as Decode checks it; the pixels are not read.
    static bool ReadSize(const std::vector<std::uint8_t>& bytes, int& width, int& height, std::string& error);
    // Writes the bytes to a file, creating missing parent folders. False with a reason on failure.
    static bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);
};

}  // namespace engine
