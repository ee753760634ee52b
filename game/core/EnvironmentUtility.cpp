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
