#include "engine/crypto/AesGcm.h"

#include <openssl/evp.h>

#include <limits>
#include <memory>
#include <stdexcept>

#include "engine/crypto/SecureRandom.h"

namespace engine {

namespace {
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

int Length(std::string_view s) {
    if (s.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 2))
        throw std::invalid_argument("Too long for one cipher call");
    return static_cast<int>(s.size());
}
}  // namespace

std::string AesGcm::Seal(std::string_view key, std::string_view plaintext, std::string_view associatedData) {
    if (key.size() != kKeyBytes) throw std::invalid_argument("AES-256 needs a 32-byte key");
    const std::string nonce = SecureRandom::Bytes(kNonceBytes);
    Ctx ctx(EVP_CIPHER_CTX_new());
    std::string out = nonce;
    out.resize(kNonceBytes + plaintext.size() + kTagBytes);
    auto* cipher = reinterpret_cast<unsigned char*>(out.data() + kNonceBytes);
    int len = 0, total = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(nonce)) != 1 ||
        (!associatedData.empty() &&
         EVP_EncryptUpdate(ctx.get(), nullptr, &len, Bytes(associatedData), Length(associatedData)) != 1) ||
        EVP_EncryptUpdate(ctx.get(), cipher, &len, Bytes(plaintext), Length(plaintext)) != 1)
        throw std::runtime_error("AES-GCM encryption failed");
    total = len;
    if (EVP_EncryptFinal_ex(ctx.get(), cipher + total, &len) != 1) throw std::runtime_error("AES-GCM encryption failed");
    total += len;
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes), cipher + total) != 1)
        throw std::runtime_error("AES-GCM encryption failed");
    return out;
}

std::optional<std::string> AesGcm::Open(std::string_view key, std::string_view sealed, std::string_view associatedData) {
    if (key.size() != kKeyBytes) throw std::invalid_argument("AES-256 needs a 32-byte key");
    if (sealed.size() < kNonceBytes + kTagBytes) return std::nullopt;
    const std::string_view nonce = sealed.substr(0, kNonceBytes);
    const std::string_view cipher = sealed.substr(kNonceBytes, sealed.size() - kNonceBytes - kTagBytes);
    std::string tag(sealed.substr(sealed.size() - kTagBytes));
    Ctx ctx(EVP_CIPHER_CTX_new());
    std::string plain(cipher.size(), '\0');
    int len = 0, total = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(nonce)) != 1 ||
        (!associatedData.empty() &&
         EVP_DecryptUpdate(ctx.get(), nullptr, &len, Bytes(associatedData), Length(associatedData)) != 1) ||
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len, Bytes(cipher), Length(cipher)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), tag.data()) != 1)
        return std::nullopt;
    total = len;
    if (EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + total, &len) != 1)
        return std::nullopt;
    return plain;
}

}  // namespace engine
