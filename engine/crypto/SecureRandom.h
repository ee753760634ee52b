#pragma once
#include <cstddef>
#include <string>

namespace engine {

// Bytes from the system's cryptographic random source (OpenSSL's generator, seeded by the
// kernel). Throws std::runtime_error when the source fails, never gives weak bytes.
class SecureRandom {
public:
    static std::string Bytes(std::size_t count);
    // Count random bytes as lower-case hexadecimal text.
    static std::string Hex(std::size_t count);
    // A uniformly drawn decimal code of that many digits (leading zeros kept).
    static std::string DecimalDigits(std::size_t digits);
};

}  // namespace engine
