// Start-up of the game binary with no display: from starting the process to the end of the first
// frame of the first scene the player sees (the login scene; past it, the studio logos; with
// --slot, a slot's shop with a new game begun), beside the same binary leaving at once on a flag it does not know, which is
// what loading the program and its libraries costs. The difference is the game's own start-up;
// the goal for the logos is 200 ms, printed beside them as budget_ms.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

// The environment of this process without a display, saves going to a folder of their own.
std::vector<std::string> ChildEnvironment(const std::string& home) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.starts_with("DISPLAY=") || entry.starts_with("WAYLAND_DISPLAY=") ||
            entry.starts_with("XDG_DATA_HOME="))
            continue;
        env.push_back(entry);
    }
    env.push_back("XDG_DATA_HOME=" + home);
    return env;
}

// Runs the binary with the arguments; returns the seconds until the line is printed (or, with
// no line asked for, until the process ends). Negative when it could not be run.
double TimeRun(const std::vector<std::string>& args, const std::vector<std::string>& env, const char* line) {
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return -1;
    }
    double seconds = -1;
    std::string seen;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        seen.append(buffer, static_cast<std::size_t>(n));
        if (line && seconds < 0 && seen.find(line) != std::string::npos)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!line) seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return seconds;
}

void Run(benchmark::State& state, const std::vector<std::string>& args, const char* line) {
    testsupport::TempFolder home;
    const auto env = ChildEnvironment(home.path());
    for (auto _ : state) {
        const double seconds = TimeRun(args, env, line);
        if (seconds < 0) {
            state.SkipWithError("the game did not run or did not report its first frame");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

// The studio logos, past the login scene.
void BM_StartToLogosFirstFrame(benchmark::State& state) {
    Run(state, {CARDSHOP_BINARY, "--skip-login", "--frames", "5", "--say-first-frame"}, "first frame");
    state.counters["budget_ms"] = 200;
}
BENCHMARK(BM_StartToLogosFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The default start: the login scene, with the account service it starts.
void BM_StartToLoginFirstFrame(benchmark::State& state) {
    Run(state, {CARDSHOP_BINARY, "--frames", "5", "--say-first-frame"}, "first frame");
}
BENCHMARK(BM_StartToLoginFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartToShopFirstFrame(benchmark::State& state) {
    Run(state, {CARDSHOP_BINARY, "--slot", "1", "--frames", "1", "--say-first-frame"}, "first frame");
}
BENCHMARK(BM_StartToShopFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ExitOnABadFlag(benchmark::State& state) { Run(state, {CARDSHOP_BINARY, "--no-such-flag"}, nullptr); }
BENCHMARK(BM_ExitOnABadFlag)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
