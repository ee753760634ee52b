#include "engine/net/LocalServiceProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

std::unique_ptr<LocalServiceProcess> LocalServiceProcess::Start(const std::string& program,
                                                                const std::vector<std::string>& args,
                                                                const Environment& extraEnvironment, std::string& error) {
    if (::access(program.c_str(), X_OK) != 0) {
        error = "The service program cannot be run: " + program;
        return nullptr;
    }
    // Everything the child needs is made before the fork: after it, only exec-safe calls.
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const auto& [name, value] : extraEnvironment)
            if (entry.compare(0, name.size() + 1, name + "=") == 0) replaced = true;
        if (!replaced) envStore.push_back(entry);
    }
    for (const auto& [name, value] : extraEnvironment) envStore.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        error = std::string("No pipe for the service: ") + std::strerror(errno);
        return nullptr;
    }
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        error = std::string("The service could not be started: ") + std::strerror(errno);
        ::close(out[0]);
        ::close(out[1]);
        return nullptr;
    }
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(127);
        ::dup2(out[1], STDOUT_FILENO);
        const int devnull = ::open("/dev/null", O_RDONLY);
        if (devnull >= 0) ::dup2(devnull, STDIN_FILENO);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::unique_ptr<LocalServiceProcess> process(new LocalServiceProcess());
    process->pid_ = pid;
    process->reader_ = std::thread([p = process.get(), fd = out[0]] { p->ReadOutput(fd); });
    return process;
}

void LocalServiceProcess::ReadOutput(int fd) {
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(n));
        for (auto nl = pending.find('\n'); nl != std::string::npos; nl = pending.find('\n')) {
            const std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            {
                std::lock_guard lock(mutex_);
                if (address_.empty() && line.rfind("listening ", 0) == 0) address_ = line.substr(10);
            }
            Log::Info("[service] " + line);
        }
    }
    ::close(fd);
    std::lock_guard lock(mutex_);
    ended_ = true;
}

std::string LocalServiceProcess::announcedAddress() const {
    std::lock_guard lock(mutex_);
    return address_;
}

bool LocalServiceProcess::outputEnded() const {
    std::lock_guard lock(mutex_);
    return ended_;
}

LocalServiceProcess::~LocalServiceProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        int status = 0;
        for (;;) {
            const pid_t r = ::waitpid(pid_, &status, WNOHANG);
            if (r == pid_ || (r < 0 && errno != EINTR)) break;
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    if (reader_.joinable()) reader_.join();
}

}  // namespace engine
