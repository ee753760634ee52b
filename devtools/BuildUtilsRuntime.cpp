/*
 * Runs one tool to its end through ChildProcess and turns the result into either its standard
 * output or a CommandFailed exception.
 */
#include "devtools/BuildUtilsRuntime.h"

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/process/ChildProcess.h"

std::string BuildUtilsRuntime::RunCommand(const std::string& tool, const std::vector<std::string>& args,
                                          const std::optional<std::string>& workingDirectory,
                                          std::chrono::milliseconds timeLimit) {
    const std::string folder =
        workingDirectory ? *workingDirectory : (std::filesystem::path(engine::Assets::Root()) / "..").string();
    std::string joined;
    // The joined text is only for the log and the error message; the tool itself gets args as a
    // list.
    for (const auto& a : args) joined += (joined.empty() ? "" : " ") + a;
    QB_DEV_LOG(Log.Debug, "Running " + tool + " " + joined + " in " + folder);
    const engine::ProcessResult r = engine::ChildProcess::Run(tool, args, folder, timeLimit);
    // Both tests count: a run that hit the time limit is a failure even if its exit code reads 0.
    if (r.exitCode == 0 && !r.timedOut) return r.out;
    std::string message = "Failed running command:\"" + tool + "\" " + joined + ".\n Stdout: \"" + r.out +
                          "\"\nexitCode:" + std::to_string(r.exitCode) + "\nErrorStream:" + r.err;
    if (r.timedOut) message += "\nTimed out after " + std::to_string(timeLimit.count()) + " ms";
    throw CommandFailed(message, r.exitCode);
}
