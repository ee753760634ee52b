#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "qblib/Log/QBLog.h"

// Empty marker classes of the log module.
class QbDebug {};
class FromStaticClass {};

// Stands in, inside the library, for the engine's debug output, and makes it vanish: logging
// and assertions do nothing; line and ray drawing go to the engine's debug drawing. Every
// operation but the build query is called through QB_DEV_LOG (Debug::Log, "text").
class Debug {
public:
    using Pass = qblog_detail::DevOnlyCall;
    static inline QBLog<FromStaticClass> Logger;

    static void Log(Pass, const std::string&, const void* = nullptr) {}
    static void LogWarning(Pass, const std::string&, const void* = nullptr) {}
    static void LogError(Pass, const std::string&, const void* = nullptr) {}
    static void LogException(Pass, const std::exception&, const void* = nullptr) {}
    template <class... A>
    static void LogFormat(Pass, const std::string&, A&&...) {}
    template <class... A>
    static void LogWarningFormat(Pass, const std::string&, A&&...) {}
    template <class... A>
    static void LogErrorFormat(Pass, const std::string&, A&&...) {}
    static void Assert(Pass, bool, const std::string& = {}) {}
    template <class... A>
    static void AssertFormat(Pass, bool, const std::string&, A&&...) {}

    static void DrawRay(Pass, const engine::Vector3& start, const engine::Vector3& dir,
                        const engine::Color& color = engine::Color::white(), float duration = 0.0f);
    static void DrawLine(Pass, const engine::Vector3& start, const engine::Vector3& end,
                         const engine::Color& color = engine::Color::white(), float duration = 0.0f);
    static bool isDebugBuild();
};
