#include "publisher/AndroidSilentLogin.h"

namespace {
std::function<std::optional<std::string>()>& Source() {
    static std::function<std::optional<std::string>()> source;
    return source;
}
}  // namespace

std::optional<std::string> AndroidSilentLogin::GetRefreshToken() {
    if (Source()) return Source()();
    return std::nullopt;
}

void AndroidSilentLogin::SetTokenSourceForTests(std::function<std::optional<std::string>()> source) {
    Source() = std::move(source);
}
