#include "qblib/Log/Debug.h"

#include "engine/core/Application.h"
#include "engine/core/NotBuiltYet.h"

void Debug::DrawRay(Pass, const engine::Vector3&, const engine::Vector3&, const engine::Color&, float) {
    if constexpr (engine::kDevelopmentBuild) NOT_BUILT_YET("Debug::DrawRay (engine debug drawing)");
}

void Debug::DrawLine(Pass, const engine::Vector3&, const engine::Vector3&, const engine::Color&, float) {
    if constexpr (engine::kDevelopmentBuild) NOT_BUILT_YET("Debug::DrawLine (engine debug drawing)");
}

bool Debug::isDebugBuild() { return engine::Application::isDevelopmentBuild(); }
