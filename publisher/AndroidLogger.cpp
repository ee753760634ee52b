#include "publisher/AndroidLogger.h"

#include "engine/core/Log.h"

void AndroidLogger::Info(const std::string& tag, const std::string& message) {
    ENGINE_DEV_ONLY(engine::Log::Info("[" + tag + "] " + message));
}
