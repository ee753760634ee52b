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

    static std::vector<std::uint8_t> Encode(int width, int height, const std::vector<std::uint8_t>& rgba);
    // False with a reason for anything that is not a readable PNG (or is larger than 16384 on a side).
    static bool Decode(const std::vector<std::uint8_t>& bytes, Image& out, std::string& error);
    // The size from the file's header alone, checked as Decode checks it; the pixels are not read.
    static bool ReadSize(const std::vector<std::uint8_t>& bytes, int& width, int& height, std::string& error);
    // Writes the bytes to a file, creating missing parent folders. False with a reason on failure.
    static bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);
};

}  // namespace engine
