#pragma once
#include <cstdint>
#include <string>

// The payload of an access token (a JSON Web Token). Only `scopes.ql.acc_id` and
// `scopes.ql.ext_id` are read by the game.
struct JwtPayload {
    struct QlScope {
        std::string acc_id, ext_id;
    };
    struct Scopes {
        QlScope ql;
    };
    std::string anonymous_id, client_id, client_tag, country, vqn_user_id, jti, maturity, oauth_scope, status, tnt;
    std::int64_t exp = 0;
    Scopes scopes;
};

// Reads access tokens without checking their signature: the service checks them, the game only
// learns the account ids from them.
class Jwt {
public:
    // The payload of a compact-form token. Throws std::runtime_error for a token without a payload
    // segment ("JWT payload not a base 64 string." when its length cannot be Base64), for bytes
    // that are not Base64, and for a payload that is not a JSON object with members of their types.
    static JwtPayload ExtractPayload(const std::string& token);
    static std::string GetQLAccountId(const std::string& token) { return ExtractPayload(token).scopes.ql.ext_id; }
    static std::string GetVQNAccountId(const std::string& token) { return ExtractPayload(token).scopes.ql.acc_id; }
    // The payload segment as standard padded Base64 (the Part's restoring of the padding).
    static std::string ToPaddedBase64(std::string segment);
};
