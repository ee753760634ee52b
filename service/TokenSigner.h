#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/format/Json.h"

// Signs and checks the service's JSON Web Tokens (compact JWS, HS256) under a 32-byte key made
// at first start into the data folder (0600).
class TokenSigner {
public:
    explicit TokenSigner(const std::string& keyPath);
    // For tests of the signer alone.
    static TokenSigner WithKey(std::string key) { return TokenSigner(std::move(key), 0); }

    std::string Sign(const engine::Json::Value& payload) const;
    // The payload of a token signed with this key whose "exp" lies after `now` (seconds since
    // the epoch); nothing for anything else.
    std::optional<engine::Json::Value> Verify(const std::string& token, std::int64_t now) const;

private:
    TokenSigner(std::string key, int) : key_(std::move(key)) {}
    std::string key_;
};
