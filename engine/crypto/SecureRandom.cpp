#include "engine/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <limits>
#include <stdexcept>

namespace engine {

std::string SecureRandom::Bytes(std::size_t count) {
    std::string out(count, '\0');
    if (count == 0) return out;
    if (count > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1)
        throw std::runtime_error("The system's random source failed");
    return out;
}

std::string SecureRandom::Hex(std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    const std::string bytes = Bytes(count);
    std::string out;
    out.reserve(count * 2);
    for (const char b : bytes) {
        out += kDigits[(static_cast<unsigned char>(b) >> 4) & 15];
        out += kDigits[static_cast<unsigned char>(b) & 15];
    }
    return out;
}

std::string SecureRandom::DecimalDigits(std::size_t digits) {
    std::string out;
    while (out.size() < digits) {
        // 250 is the largest multiple of 10 below 256: rejecting the rest keeps every digit even.
        for (const char b : Bytes(digits)) {
            const auto v = static_cast<unsigned char>(b);
            if (v < 250 && out.size() < digits) out += static_cast<char>('0' + v % 10);
        }
    }
    return out;
}

}  // namespace engine
