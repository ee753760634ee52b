/*
 * Reads the payload of a token into a JwtPayload. ExtractPayload cuts out the part after the first
 * dot, ToPaddedBase64 turns it into standard base 64, and the decoded JSON is copied member by
 * member. A malformed segment or a text member of the wrong type throws, while absent members
 * leave their fields as they were.
 */
#include "publisher/Jwt.h"

#include <stdexcept>

#include "engine/crypto/Base64.h"
#include "engine/format/Json.h"

namespace {
using engine::Json;

// Missing and null both leave out untouched; any other type than a string throws.
void Text(const Json::Value& o, const char* name, std::string& out) {
    const auto it = o.find(name);
    if (it == o.end() || it->is_null()) return;
    if (!it->is_string()) throw std::runtime_error(std::string("JWT payload member is not a text: ") + name);
    out = it->get<std::string>();
}
}  // namespace

// Tokens use the URL alphabet without padding, which a standard decoder does not expect. Three
// characters "YWI" become "YWI=", while a remainder of 1, as with five characters, cannot come
// from whole bytes and throws.
std::string Jwt::ToPaddedBase64(std::string segment) {
    for (char& c : segment) {
        if (c == '-') c = '+';
        else if (c == '_') c = '/';
    }
    switch (segment.size() % 4) {
        case 2: segment += "=="; break;
        case 3: segment += "="; break;
        case 0: break;
        default: throw std::runtime_error("JWT payload not a base 64 string.");
    }
    return segment;
}

JwtPayload Jwt::ExtractPayload(const std::string& token) {
    const auto first = token.find('.');
    if (first == std::string::npos) throw std::runtime_error("The token has no payload");
    const auto second = token.find('.', first + 1);
    // For "h.p.s" the dots are at 1 and 3, so one character is taken from position 2: "p". Without
    // a second dot, the rest of the token is the payload.
    const std::string segment = token.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    const auto bytes = engine::Base64::Decode(ToPaddedBase64(segment));
    if (!bytes) throw std::runtime_error("JWT payload not a base 64 string.");
    const Json::Value o = Json::Parse(*bytes, "token payload");
    if (!o.is_object()) throw std::runtime_error("JWT payload is not a JSON object");
    JwtPayload p;
    Text(o, "anonymous_id", p.anonymous_id);
    Text(o, "client_id", p.client_id);
    Text(o, "client_tag", p.client_tag);
    Text(o, "country", p.country);
    Text(o, "vqn_user_id", p.vqn_user_id);
    Text(o, "jti", p.jti);
    Text(o, "maturity", p.maturity);
    Text(o, "oauth_scope", p.oauth_scope);
    Text(o, "status", p.status);
    Text(o, "tnt", p.tnt);
    // Unlike the text members, an exp that is not an integer is skipped without an error.
    if (const auto it = o.find("exp"); it != o.end() && it->is_number_integer()) p.exp = it->get<std::int64_t>();
    // Each level may be absent or null, but a present one must be an object before its members are
    // looked up.
    if (const auto scopes = o.find("scopes"); scopes != o.end() && !scopes->is_null()) {
        if (!scopes->is_object()) throw std::runtime_error("JWT payload scopes is not an object");
        if (const auto ql = scopes->find("ql"); ql != scopes->end() && !ql->is_null()) {
            if (!ql->is_object()) throw std::runtime_error("JWT payload scopes.ql is not an object");
            Text(*ql, "acc_id", p.scopes.ql.acc_id);
            Text(*ql, "ext_id", p.scopes.ql.ext_id);
        }
    }
    return p;
}
