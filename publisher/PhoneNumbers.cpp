/*
 * Formats phone numbers and finds country codes through two C functions of a shared library loaded
 * at run time. The public methods get these functions from Load, which searches for the module
 * once per process. When no module was found they return nothing or 0 instead of failing.
 */
#include "publisher/PhoneNumbers.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace {

using FormatFn = int (*)(const char*, const char*, int, char*, std::size_t);
using CodeFn = int (*)(const char*);

// After Load both pointers are set or both are null, so a caller need test just the one it uses.
struct Module {
    FormatFn format = nullptr;
    CodeFn code = nullptr;
};

const Module& Load() {
    static Module module;
    static std::once_flag once;
    // Threads that arrive during the first search wait for its result. A failed search is not
    // repeated, so a module added later is found at the next start of the game.
    std::call_once(once, [] {
        constexpr const char* kName = "libcardshop-phonenumbers.so";
        std::vector<std::string> candidates;
        if (const char* env = std::getenv("CARDSHOP_PHONE_MODULE"); env && *env) candidates.emplace_back(env);
        if (const std::string exe = engine::Application::executableDirectory(); !exe.empty())
            candidates.push_back(exe + "/" + kName);
        candidates.push_back(std::string(CARDSHOP_PHONE_MODULE_DIR) + "/" + kName);
        // The order decides: the path from the environment, then the game's own folder, then the
        // folder fixed at build time.
        for (const auto& path : candidates) {
            std::error_code ec;
            if (!std::filesystem::is_regular_file(path, ec)) continue;
            void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!handle) continue;
            module.format = reinterpret_cast<FormatFn>(::dlsym(handle, "cardshop_phone_format"));
            module.code = reinterpret_cast<CodeFn>(::dlsym(handle, "cardshop_phone_country_code"));
            if (module.format && module.code) return;
            // A library with just one of the two symbols must not leave a half-filled pair behind
            // when the next candidate is tried.
            module = Module{};
        }
        engine::Log::Warning("The phone-number module was not found: phone numbers cannot be read");
    });
    return module;
}

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

}  // namespace

std::optional<std::string> PhoneNumbers::Formatted(const std::string& number, std::string region, Format format) {
    const Module& m = Load();
    if (!m.format) return std::nullopt;
    region = Upper(region);
    char out[64];
    // An empty region is passed as "ZZ", the code for an unknown region. A result of 0 means that
    // nothing usable was written to `out`.
    if (!m.format(number.c_str(), region.empty() ? "ZZ" : region.c_str(), static_cast<int>(format), out, sizeof out))
        return std::nullopt;
    return std::string(out);
}

std::int32_t PhoneNumbers::CountryCodeForRegion(std::string region) {
    const Module& m = Load();
    return m.code ? m.code(Upper(region).c_str()) : 0;
}
