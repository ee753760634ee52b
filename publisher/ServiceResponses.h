#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The body of every token grant. Only `access_token` and `country` are read by the game.
struct RefreshTokenResponse {
    std::string access_token, refresh, token_type, scope, country, account_id, profile_id;
    std::int64_t expires_in = 0;

    // Nothing when the body is not a JSON object whose present members have their types, or
    // has no access token.
    static std::optional<RefreshTokenResponse> Parse(const std::string& body);
};

// The body of an error answer.
struct ErrorResponse {
    // "__class__" and "__href__" in the body.
    std::string className, href, code, message;

    // The body read as an error record; when it cannot be, one whose code is the status and whose
    // message is the whole body.
    static ErrorResponse ParseResponseForErrorInfo(std::int64_t status, const std::string& body);
};
