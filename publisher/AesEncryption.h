#pragma once
#include <optional>
#include <string>

// The credential cache's cipher: AES-256-GCM under the install's cache key (32 random bytes
// made at first start and kept in the 0600 settings file, or given by the environment). Each
// value is sealed with the write's IV and its own entry name as associated data, so an entry
// moved to another name, mixed with another write's entries, changed, or written under another
// key does not open.
class AesEncryption {
public:
    // 16 bytes from the cryptographic random source.
    static std::string GenerateNewIV();
    // Base64 of the sealed UTF-8 text. Throws std::runtime_error when no key is set.
    static std::string Encrypt(const std::string& text, const std::string& iv, const std::string& entry);
    // Nothing when the text does not open under the key (or no key is set).
    static std::optional<std::string> Decrypt(const std::string& base64, const std::string& iv, const std::string& entry);

    // The 32-byte key (raw bytes); empty: none, and nothing is cached.
    static void SetKey(std::string key);
    static bool HasKey();
};
