#pragma once
#include <cstdint>

namespace MwUtilities {
// The build flavour and the developer switches. A distributed build is Release.
class EnvironmentUtility {
public:
    enum class Environment : std::int32_t { Debug = 0, Release = 1 };
    static inline Environment environment = Environment::Release;
    static inline bool deepDebug = false;
    static inline bool goToCgi = false;
    // Cache of DebugFilePresent.
    static inline bool debugFileOverride = false;
    static inline bool initialized = false;

    // Whether "debug.file" lies in the persistent data folder; the disk is asked once per process.
    static bool DebugFilePresent();
    // Forgets the cached answer (tests).
    static void ResetForTests() {
        debugFileOverride = false;
        initialized = false;
    }
};
}  // namespace MwUtilities
