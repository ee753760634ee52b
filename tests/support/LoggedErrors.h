#pragma once
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

// Fails the running test for every error line the engine logs while it lives (a manager that
// throws inside a frame is logged as one): scene and UI fixtures hold one and call Verify() when
// the test ends. Warnings pass (calls into parts not built yet are warnings). A test that provokes
// an error on purpose names it with Allow(); a LogCapture inside the test takes the lines it
// captures out of this check.
class LoggedErrorCheck {
public:
    LoggedErrorCheck() {
        previous_ = engine::Log::SetSink([this](const engine::LogEntry& entry) {
            if (entry.type == engine::LogType::Error) {
                std::lock_guard lock(mutex_);
                errors_.push_back(entry.text);
            }
            if (previous_) previous_(entry);
            else std::fprintf(stderr, "%s\n", entry.text.c_str());
        });
    }
    ~LoggedErrorCheck() { engine::Log::SetSink(std::move(previous_)); }
    LoggedErrorCheck(const LoggedErrorCheck&) = delete;
    LoggedErrorCheck& operator=(const LoggedErrorCheck&) = delete;

    // Errors holding this text are expected by the test.
    void Allow(std::string fragment) { allowed_.push_back(std::move(fragment)); }

    void Verify() {
        std::lock_guard lock(mutex_);
        for (const std::string& error : errors_) {
            bool expected = false;
            for (const std::string& fragment : allowed_) expected = expected || error.find(fragment) != std::string::npos;
            if (!expected) ADD_FAILURE() << "An error was logged during the test: " << error;
        }
        errors_.clear();
    }

private:
    std::mutex mutex_;
    std::vector<std::string> errors_;
    std::vector<std::string> allowed_;
    engine::Log::Sink previous_;
};

}  // namespace testsupport
