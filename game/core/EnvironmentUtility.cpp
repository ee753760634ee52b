#include "game/core/EnvironmentUtility.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Application.h"

namespace MwUtilities {
bool EnvironmentUtility::DebugFilePresent() {
    if (!initialized) {
        std::error_code ec;
        debugFileOverride = std::filesystem::exists(engine::Application::persistentDataPath() + "/debug.file", ec);
        initialized = true;
    }
    return debugFileOverride;
}
}  // namespace MwUtilities

std::string EnumName(MwUtilities::EnvironmentUtility::Environment value) {
    switch (value) {
        case MwUtilities::EnvironmentUtility::Environment::Debug: return "Debug";
        case MwUtilities::EnvironmentUtility::Environment::Release: return "Release";
        case MwUtilities::EnvironmentUtility::Environment::Demo: return "Demo";
        case MwUtilities::EnvironmentUtility::Environment::PressBuild: return "PressBuild";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}
