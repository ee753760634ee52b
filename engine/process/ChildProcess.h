#pragma once
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// Runs a program directly (no shell: the arguments reach it as they are, spaces and quotes
// included), in a working folder, with an empty standard input, and collects its standard and
// error output whole. Both streams are read together so that neither can stall the other. A
// program still running at the time limit is killed and reported as timed out, so a caller is
// never held for ever.
struct ProcessResult {
    int exitCode = -1;  // 128 + the signal when a signal ended it
    bool timedOut = false;
    std::string out;
    std::string err;
};

class ChildProcess {
public:
    // Throws std::system_error when the program cannot be started (not found, not executable,
    // no such working folder).
    static ProcessResult Run(const std::string& program, const std::vector<std::string>& args,
                             const std::string& workingDirectory, std::chrono::milliseconds timeLimit);
};

}  // namespace engine
