#include "engine/sdk/MonitoringOptions.h"

#include "engine/core/Application.h"
#include "engine/format/Json.h"

namespace engine::sdk {

std::string MonitoringOptions::ToJson() const {
    // The client token is a secret of the monitoring service: it is not written out.
    return Json::Dump(Json::Value{{"enabled", enabled},
                                  {"env", env},
                                  {"serviceName", serviceName},
                                  {"site", site},
                                  {"batchSize", batchSize},
                                  {"uploadFrequency", uploadFrequency},
                                  {"batchProcessingLevel", batchProcessingLevel},
                                  {"crashReportingEnabled", crashReporting},
                                  {"forwardEngineLogs", forwardEngineLogs},
                                  {"remoteLogThreshold", remoteLogThreshold},
                                  {"rumEnabled", rumEnabled},
                                  {"automaticSceneTracking", automaticSceneTracking},
                                  {"rumApplicationId", rumApplicationId},
                                  {"sessionSampleRate", sessionSampleRate},
                                  {"traceSampleRate", traceSampleRate},
                                  {"traceContextInjection", traceContextInjection},
                                  {"sdkVerbosity", sdkVerbosity},
                                  {"telemetrySampleRate", telemetrySampleRate}},
                      2);
}

std::string MonitoringOptions::CachedOptionsPath() { return Application::persistentDataPath() + "/monitoring-options.json"; }

}  // namespace engine::sdk
