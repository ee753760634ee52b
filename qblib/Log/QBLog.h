#pragma once
#include <chrono>
#include <ctime>
#include <exception>
#include <sstream>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace qblog_detail {
// The pass every logger operation asks for. QB_DEV_LOG alone hands it over, so a log call
// written any other way does not compile, and none can reach a release build.
struct DevOnlyCall {
    explicit DevOnlyCall() = default;
};

// The current local date and time in the invariant culture's default form.
inline std::string NowText() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%m/%d/%Y %H:%M:%S", &local);
    return buf;
}
}  // namespace qblog_detail

// A log call of the library: QB_DEV_LOG(Log.Info, "text " + more). Development builds make the
// call; release builds drop it with its arguments, which are never evaluated.
#define QB_DEV_LOG(operation, ...) ENGINE_DEV_ONLY(operation(::qblog_detail::DevOnlyCall{}, __VA_ARGS__))

bool QBCoreLogDebug();

// A class's logger for the main thread: writes to the engine log with the class name and a level
// tag. Every operation is called through QB_DEV_LOG, so it exists only in development builds.
template <class T>
class QBLog {
public:
    using Pass = qblog_detail::DevOnlyCall;

    static const std::string& ClassName() {
        static const std::string name = engine::SimpleTypeName<T>();
        return name;
    }

    void Debug(Pass, const std::string& text, const void* context = nullptr) const {
        if constexpr (engine::kDevelopmentBuild) {
            if (!QBCoreLogDebug()) return;
            engine::Log::Info(qblog_detail::NowText() + " " + ClassName() + " - [DEBUG] - " + text, context);
        }
    }
    void Info(Pass, const std::string& text, const void* context = nullptr) const {
        if constexpr (engine::kDevelopmentBuild) engine::Log::Info(ClassName() + " - [INFO] - " + text, context);
    }
    void Warning(Pass, const std::string& text, const void* context = nullptr) const {
        if constexpr (engine::kDevelopmentBuild)
            engine::Log::Warning(ClassName() + " - [WARNING] - " + text, context);
    }
    void Warning(Pass pass, const char* text, const void* context = nullptr) const {
        Warning(pass, std::string(text), context);
    }
    // Any object with a text form.
    template <class V, class = std::enable_if_t<!std::is_convertible_v<V, std::string>>>
    void Warning(Pass, const V& value) const {
        if constexpr (engine::kDevelopmentBuild) {
            std::ostringstream out;
            out << value;
            engine::Log::Warning(ClassName() + " - [WARNING] - " + out.str());
        }
    }
    void Error(Pass, const std::string& text, const void* context = nullptr) const {
        if constexpr (engine::kDevelopmentBuild) engine::Log::Error(ClassName() + " - [ERROR] - " + text, context);
    }
    void Exception(Pass, const std::exception& e, const void* context = nullptr) const {
        if constexpr (engine::kDevelopmentBuild) {
            const std::string full = engine::DemangledName(typeid(e)) + ": " + e.what();
            engine::Log::Error(ClassName() + " - [ERROR] - Exception msg:" + e.what() + ". Exception:" + full, context);
        }
    }
    // Assertions write nothing in this library.
    template <class... A>
    void AssertFormat(Pass, bool, const std::string&, A&&...) const {}
    void Assert(Pass, bool, const std::string&) const {}
    void Assert(Pass, bool) const {}
    void LogAssertion(Pass, const std::string&) const {}
};
