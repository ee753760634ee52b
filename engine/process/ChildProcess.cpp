#include "engine/process/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

extern char** environ;

namespace engine {
namespace {

// Closes its descriptor on every way out.
struct Fd {
    int fd = -1;
    ~Fd() { Close(); }
    void Close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

struct Pipe {
    Fd read, write;
    Pipe() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
        read.fd = fds[0];
        write.fd = fds[1];
    }
};

// The program starts a process group of its own, so a time-out ends what it started too.
struct SpawnAttributes {
    posix_spawnattr_t attributes;
    SpawnAttributes() {
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
};

struct SpawnActions {
    posix_spawn_file_actions_t actions;
    SpawnActions() { posix_spawn_file_actions_init(&actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
};

int ExitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

ProcessResult ChildProcess::Run(const std::string& program, const std::vector<std::string>& args,
                                const std::string& workingDirectory, std::chrono::milliseconds timeLimit) {
    Pipe in, out, err;
    SpawnActions spawn;
    posix_spawn_file_actions_adddup2(&spawn.actions, in.read.fd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&spawn.actions, out.write.fd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&spawn.actions, err.write.fd, STDERR_FILENO);
    if (!workingDirectory.empty()) posix_spawn_file_actions_addchdir_np(&spawn.actions, workingDirectory.c_str());

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    SpawnAttributes attributes;
    pid_t pid = 0;
    // A name without a slash is looked up on PATH; a path is taken as it stands.
    const int started = posix_spawnp(&pid, program.c_str(), &spawn.actions, &attributes.attributes, argv.data(), environ);
    if (started != 0) throw std::system_error(started, std::generic_category(), "cannot start " + program);
    in.read.Close();
    in.write.Close();  // the program reads an empty input
    out.write.Close();
    err.write.Close();

    ProcessResult result;
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    pollfd fds[2] = {{out.read.fd, POLLIN, 0}, {err.read.fd, POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    char buffer[4096];
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            ::kill(-pid, SIGKILL);
            break;
        }
        const int ready = ::poll(fds, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            throw std::system_error(errno, std::generic_category(), "poll");
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                fds[i].fd = -1;  // poll skips it; the Fd closes it
                --open;
            }
        }
    }
    // A program may close its streams and go on running: the time limit holds for the wait too.
    int status = 0;
    while (!result.timedOut) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            result.timedOut = true;
            ::kill(-pid, SIGKILL);
            break;
        }
        ::usleep(1000);
    }
    if (result.timedOut)
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    result.exitCode = ExitCodeOf(status);
    return result;
}

}  // namespace engine
