#include "publisher/AesEncryption.h"

#include <stdexcept>

#include "engine/crypto/AesGcm.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/SecureRandom.h"

namespace {
std::string& Key() {
    static std::string key;
    return key;
}

std::string AssociatedData(const std::string& iv, const std::string& entry) { return entry + "\n" + iv; }
}  // namespace

std::string AesEncryption::GenerateNewIV() { return engine::SecureRandom::Bytes(16); }

void AesEncryption::SetKey(std::string key) {
    if (!key.empty() && key.size() != engine::AesGcm::kKeyBytes) throw std::invalid_argument("The cache key needs 32 bytes");
    Key() = std::move(key);
}

bool AesEncryption::HasKey() { return !Key().empty(); }

std::string AesEncryption::Encrypt(const std::string& text, const std::string& iv, const std::string& entry) {
    if (!HasKey()) throw std::runtime_error("No cache key is set");
    return engine::Base64::Encode(engine::AesGcm::Seal(Key(), text, AssociatedData(iv, entry)));
}

std::optional<std::string> AesEncryption::Decrypt(const std::string& base64, const std::string& iv, const std::string& entry) {
    if (!HasKey()) return std::nullopt;
    const auto sealed = engine::Base64::Decode(base64);
    if (!sealed) return std::nullopt;
    return engine::AesGcm::Open(Key(), *sealed, AssociatedData(iv, entry));
}
