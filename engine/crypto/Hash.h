#pragma once
#include <string>
#include <string_view>

namespace engine {

// Digests (OpenSSL): raw 32-byte results carried in strings.
class Hash {
public:
    static std::string Sha256(std::string_view data);
    static std::string HmacSha256(std::string_view key, std::string_view data);
    // Compares in time that depends only on the lengths (for secrets and signatures).
    static bool ConstantTimeEquals(std::string_view a, std::string_view b);
    static std::string ToHex(std::string_view bytes);
};

}  // namespace engine
