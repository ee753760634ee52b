#pragma once
#include <cstdint>
#include <string>

namespace MwUtilities {
// The build flavour and the developer switches. A distributed build is Release.
class EnvironmentUtility {
public:
    enum class Environment : std::int32_t { Debug = 0, Release = 1, Demo = 2, PressBuild = 3 };
    static inline Environment environment = Environment::Release;
    static inline bool deepDebug = false;
    static inline bool goToCgi = false;
    // Cache of DebugFilePresent.
    static inline bool debugFileOverride = false;
    static inline bool initialized = false;

    // The developer flavour, whose day starts with every feature open and without the first
    // day's tutorial holds.
    static bool IsDebug() { return environment == Environment::Debug; }

    // Whether "debug.file" lies in the persistent data folder; the disk is asked once per process.
    static bool DebugFilePresent();
    // Back to process start: the shipped flavour, the switches off, the cached answer forgotten (tests).
    static void ResetForTests() {
        environment = Environment::Release;
        deepDebug = false;
        goToCgi = false;
        debugFileOverride = false;
        initialized = false;
    }
};
}  // namespace MwUtilities

// The flavour's name as the version texts show it ("Release").
std::string EnumName(MwUtilities::EnvironmentUtility::Environment value);
