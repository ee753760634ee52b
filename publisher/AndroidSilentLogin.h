#pragma once
#include <functional>
#include <optional>
#include <string>

// The refresh token of the publisher's companion app, for a sign-in without any screen. The
// companion app exists only on phones: on this platform there is no such source and the answer
// is always "no token". Tests put a source of their own in its place.
class AndroidSilentLogin {
public:
    static std::optional<std::string> GetRefreshToken();
    static void SetTokenSourceForTests(std::function<std::optional<std::string>()> source);
};
