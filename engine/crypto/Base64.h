#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Base64 (RFC 4648): the standard alphabet with padding, and the URL-safe alphabet without it
// (the form of JSON Web Tokens). Bytes are carried in strings.
class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Nothing for text that is not canonical padded standard Base64.
    static std::optional<std::string> Decode(std::string_view text);
    static std::string EncodeUrl(std::string_view bytes);
    // Nothing for text outside the URL-safe alphabet or of an impossible length.
    static std::optional<std::string> DecodeUrl(std::string_view text);
};

}  // namespace engine
