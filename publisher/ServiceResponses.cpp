/*
 * Turns the JSON bodies of service answers into plain records without letting a parse exception
 * reach the caller. A token answer that cannot be used becomes nullopt, while an error answer
 * yields a record in every parse outcome, so there is something to show.
 */
#include "publisher/ServiceResponses.h"

#include "engine/format/Json.h"

namespace {
// A member that is present must be a string (or null); absent members stay empty.
bool ReadText(const engine::Json::Value& o, const char* name, std::string& out) {
    const auto it = o.find(name);
    if (it == o.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}
}  // namespace

std::optional<RefreshTokenResponse> RefreshTokenResponse::Parse(const std::string& body) {
    try {
        const auto o = engine::Json::Parse(body, "token answer");
        if (!o.is_object()) return std::nullopt;
        RefreshTokenResponse r;
        if (!ReadText(o, "access_token", r.access_token) || !ReadText(o, "refresh", r.refresh) ||
            !ReadText(o, "token_type", r.token_type) || !ReadText(o, "scope", r.scope) || !ReadText(o, "country", r.country) ||
            !ReadText(o, "account_id", r.account_id) || !ReadText(o, "profile_id", r.profile_id))
            return std::nullopt;
        // Unlike the texts, a lifetime of another type does not reject the answer: "3600" in
        // quotes leaves expires_in at 0.
        if (const auto it = o.find("expires_in"); it != o.end() && it->is_number_integer()) r.expires_in = it->get<std::int64_t>();
        if (r.access_token.empty()) return std::nullopt;
        return r;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

ErrorResponse ErrorResponse::ParseResponseForErrorInfo(std::int64_t status, const std::string& body) {
    try {
        const auto o = engine::Json::Parse(body, "error answer");
        ErrorResponse r;
        // An object with none of these members still counts as an error record, with empty fields;
        // callers then supply their own message.
        if (o.is_object() && ReadText(o, "__class__", r.className) && ReadText(o, "__href__", r.href) &&
            ReadText(o, "code", r.code) && ReadText(o, "message", r.message))
            return r;
    } catch (const std::exception&) {
    }
    // Starts from a fresh record, so nothing read before a failure leaks in. Status 502 with an
    // HTML body gives code "502" and the HTML as message.
    ErrorResponse r;
    r.code = std::to_string(status);
    r.message = body;
    return r;
}
