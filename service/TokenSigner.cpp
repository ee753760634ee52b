/*
 * Signs JSON payloads as HS256 JWTs with a 32-byte key kept in a file, and verifies them with that
 * same key. Verify checks the shape, then the signature, and parses the JSON only once the
 * signature matches.
 */
#include "service/TokenSigner.h"

#include "engine/crypto/Base64.h"
#include "engine/crypto/Hash.h"
#include "engine/crypto/SecureRandom.h"
#include "service/ServiceFiles.h"

TokenSigner::TokenSigner(const std::string& keyPath) {
    if (ServiceFiles::Exists(keyPath)) key_ = ServiceFiles::Read(keyPath);
    // A missing file leaves key_ empty, so it ends here like one of the wrong length. Tokens
    // signed with an earlier key no longer verify after this.
    if (key_.size() != 32) {
        key_ = engine::SecureRandom::Bytes(32);
        ServiceFiles::WritePrivate(keyPath, key_);
    }
}

std::string TokenSigner::Sign(const engine::Json::Value& payload) const {
    static const std::string header = engine::Base64::EncodeUrl(R"({"alg":"HS256","typ":"JWT"})");
    const std::string body = header + "." + engine::Base64::EncodeUrl(engine::Json::Dump(payload));
    return body + "." + engine::Base64::EncodeUrl(engine::Hash::HmacSha256(key_, body));
}

std::optional<engine::Json::Value> TokenSigner::Verify(const std::string& token, std::int64_t now) const {
    const auto first = token.find('.');
    const auto second = first == std::string::npos ? first : token.find('.', first + 1);
    // Exactly two dots are required: "a.b.c" goes on, "a.b" and "a.b.c.d" are refused.
    if (second == std::string::npos || token.find('.', second + 1) != std::string::npos) return std::nullopt;
    const std::string signedPart = token.substr(0, second);
    const auto signature = engine::Base64::DecodeUrl(token.substr(second + 1));
    if (!signature || !engine::Hash::ConstantTimeEquals(*signature, engine::Hash::HmacSha256(key_, signedPart)))
        return std::nullopt;
    const auto header = engine::Base64::DecodeUrl(token.substr(0, first));
    const auto payload = engine::Base64::DecodeUrl(token.substr(first + 1, second - first - 1));
    if (!header || !payload) return std::nullopt;
    try {
        const auto h = engine::Json::Parse(*header);
        if (!h.is_object() || h.value("alg", "") != "HS256") return std::nullopt;
        auto p = engine::Json::Parse(*payload);
        // A token whose exp is 1000 passes at 999 and is refused at 1000.
        if (!p.is_object() || !p.contains("exp") || !p["exp"].is_number_integer() || p["exp"].get<std::int64_t>() <= now)
            return std::nullopt;
        return p;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
