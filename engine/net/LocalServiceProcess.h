#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

// A helper program the game runs beside itself (a local service). Its standard output is read
// on a thread of its own: the first line that starts with "listening " announces the address it
// serves, and every line is passed on to the game's standard error. The program is stopped
// (SIGTERM, then SIGKILL after two seconds) when this object goes, and the kernel stops it if the
// game dies first.
class LocalServiceProcess {
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    // Nothing (and error set) when the program cannot be started.
    static std::unique_ptr<LocalServiceProcess> Start(const std::string& program, const std::vector<std::string>& args,
                                                      const Environment& extraEnvironment, std::string& error);
    ~LocalServiceProcess();
    LocalServiceProcess(const LocalServiceProcess&) = delete;
    LocalServiceProcess& operator=(const LocalServiceProcess&) = delete;

    // The text after "listening " on the announcing line, or empty until it came.
    std::string announcedAddress() const;
    // The program's output ended (it stopped or closed its output).
    bool outputEnded() const;
    int pid() const { return pid_; }

private:
    LocalServiceProcess() = default;
    void ReadOutput(int fd);

    int pid_ = -1;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::string address_;
    bool ended_ = false;
};

}  // namespace engine
