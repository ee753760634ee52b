#pragma once
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "qblib/Log/QBLog.h"

// Runs a build tool and hands back what it printed. The tool is started directly, never through
// a shell, with its arguments as a list; a tool still running at the time limit is killed.
class BuildUtilsRuntime {
public:
    static inline QBLog<BuildUtilsRuntime> Log;

    static constexpr std::chrono::milliseconds kDefaultTimeLimit{60000};

    // Raised for a tool that exits with other than 0 or outlives its time limit; the message
    // holds the tool, its arguments, both outputs and the exit code.
    class CommandFailed : public std::runtime_error {
    public:
        CommandFailed(const std::string& message, int exitCode) : std::runtime_error(message), exitCode(exitCode) {}
        int exitCode;
    };

    // The tool's standard output when it exits with 0. With no working folder it runs in the
    // folder above the game's data. A tool that cannot be started raises std::system_error.
    static std::string RunCommand(const std::string& tool, const std::vector<std::string>& args,
                                  const std::optional<std::string>& workingDirectory = std::nullopt,
                                  std::chrono::milliseconds timeLimit = kDefaultTimeLimit);
};
