#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// AES-256 in GCM mode (OpenSSL): authenticated encryption. A sealed text is the 12-byte nonce,
// the cipher text and the 16-byte tag; a fresh random nonce is drawn for every seal, so sealing
// the same text twice gives different bytes. Opening checks the tag: a sealed text that was
// changed, cut, or sealed under another key or other associated data opens to nothing.
class AesGcm {
public:
    static constexpr std::size_t kKeyBytes = 32;
    static constexpr std::size_t kNonceBytes = 12;
    static constexpr std::size_t kTagBytes = 16;

    // Throws std::invalid_argument for a key that is not 32 bytes, std::runtime_error when the
    // cipher fails.
    static std::string Seal(std::string_view key, std::string_view plaintext, std::string_view associatedData = {});
    static std::optional<std::string> Open(std::string_view key, std::string_view sealed,
                                           std::string_view associatedData = {});
};

}  // namespace engine
