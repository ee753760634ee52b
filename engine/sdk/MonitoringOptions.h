#pragma once
#include <cstdint>
#include <string>

namespace engine::sdk {

// The options of the monitoring and crash-reporting SDK (a settings asset). No monitoring
// service is reached from this build; the options are kept in their cached-options file, which
// the SDK reads at its next start.
struct MonitoringOptions {
    bool enabled = true;
    std::string clientToken;
    std::string env;
    std::string serviceName;
    std::int32_t site = 0;
    std::int32_t batchSize = 1;
    std::int32_t uploadFrequency = 1;
    std::int32_t batchProcessingLevel = 1;
    bool crashReporting = true;
    bool forwardEngineLogs = true;
    std::int32_t remoteLogThreshold = 3;
    bool rumEnabled = true;
    bool automaticSceneTracking = true;
    std::string rumApplicationId;
    float sessionSampleRate = 100.0f;
    float traceSampleRate = 100.0f;
    std::int32_t traceContextInjection = 0;
    std::int32_t sdkVerbosity = 1;
    float telemetrySampleRate = 20.0f;

    std::string ToJson() const;
    // The cached-options file in the persistent data folder.
    static std::string CachedOptionsPath();
};

}  // namespace engine::sdk
