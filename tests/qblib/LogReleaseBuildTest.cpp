// This translation unit is compiled as a release build would be: without the development switch.
// It uses loggers of its own types only, so it shares no logger code with the rest of the
// program, which is built with the switch on.
#undef ENGINE_DEVELOPMENT_BUILD

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "qblib/Log/Debug.h"
#include "qblib/Log/QBLog.h"

static_assert(!engine::kDevelopmentBuild, "this file must see the release configuration");

namespace {
class ReleaseOwner {};
}  // namespace

TEST(LogReleaseBuild, LibraryLogCallsWriteNothingAndLeaveTheirArgumentsUnevaluated) {
    engine::LogCapture log;
    int evaluated = 0;
    const auto text = [&] {
        ++evaluated;
        return std::string("x");
    };
    const auto flag = [&] {
        ++evaluated;
        return false;
    };
    const auto point = [&] {
        ++evaluated;
        return engine::Vector3();
    };
    QBLog<ReleaseOwner> logger;
    QB_DEV_LOG(logger.Debug, text());
    QB_DEV_LOG(logger.Info, text());
    QB_DEV_LOG(logger.Warning, text());
    QB_DEV_LOG(logger.Warning, ++evaluated);
    QB_DEV_LOG(logger.Error, text(), &log);
    QB_DEV_LOG(logger.Exception, std::runtime_error(text()));
    QB_DEV_LOG(logger.Assert, flag(), text());
    QB_DEV_LOG(logger.AssertFormat, flag(), text(), text());
    QB_DEV_LOG(logger.LogAssertion, text());
    QB_DEV_LOG(Debug::Log, text());
    QB_DEV_LOG(Debug::LogWarning, text());
    QB_DEV_LOG(Debug::LogError, text());
    QB_DEV_LOG(Debug::LogException, std::runtime_error(text()));
    QB_DEV_LOG(Debug::LogFormat, text(), text());
    QB_DEV_LOG(Debug::Assert, flag(), text());
    QB_DEV_LOG(Debug::DrawRay, point(), point());
    QB_DEV_LOG(Debug::DrawLine, point(), point(), engine::Color::white(), static_cast<float>(++evaluated));
    EXPECT_EQ(evaluated, 0);
    EXPECT_TRUE(log.Entries().empty());
}
