// Start-up of the game binary with no display: from starting the process to the end of the first
// frame of the first scene the player sees (the login scene, its account service started; past
// it, the studio logos; with --slot, a slot's shop with a new game begun), beside the same binary
// leaving at once on a flag it does not know (what loading the program and its libraries costs),
// the two run by turns in the same runs. The goal: 200 ms and 10 times the exit.
//
// Peak memory: the largest resident size of the binary playing 600 frames of the shop with no
// display, beside that of the exit on a bad flag, with the goal of 60 MB.
#include <benchmark/benchmark.h>

#include "BenchRuns.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/resource.h>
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
// no line asked for, until the process ends). Negative when it could not be run, or when it
// failed. The process's peak resident size in bytes goes to `peakBytes`.
double TimeRun(const std::vector<std::string>& args, const std::vector<std::string>& env, const char* line,
               double* peakBytes = nullptr) {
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
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return -1;
    if (peakBytes) *peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
    if (line && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) return -1;
    if (!line) seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return seconds;
}

constexpr double kGoalMs = 200.0;
constexpr double kGoalTimesExit = 10.0;
constexpr double kGoalPeakMB = 60.0;

const std::vector<std::string> kBadFlag = {CARDSHOP_BINARY, "--no-such-flag"};

// The start timed by turns with the exit on a bad flag.
void StartBesideExit(benchmark::State& state, const std::vector<std::string>& args) {
    testsupport::TempFolder home;
    const auto env = ChildEnvironment(home.path());
    benchruns::Paired runs;
    for (auto _ : state) {
        const double seconds = TimeRun(args, env, "first frame");
        const double exit = TimeRun(kBadFlag, env, nullptr);
        if (seconds < 0 || exit < 0) {
            state.SkipWithError("the game did not run or did not report its first frame");
            break;
        }
        runs.Add(seconds, exit);
        state.SetIterationTime(seconds);
    }
    state.counters["start_ms"] = runs.Seconds() * 1e3;
    state.counters["exit_ms"] = runs.FloorSeconds() * 1e3;
    state.counters["x_exit"] = runs.Ratio();
    state.counters["goal_ms"] = kGoalMs;
    state.counters["goal_x_exit"] = kGoalTimesExit;
}

// The default start: the login scene, with the account service it starts.
void BM_StartToLoginFirstFrame(benchmark::State& state) {
    StartBesideExit(state, {CARDSHOP_BINARY, "--frames", "5", "--say-first-frame"});
}
BENCHMARK(BM_StartToLoginFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(benchruns::Times(10));

// The studio logos, past the login scene.
void BM_StartToLogosFirstFrame(benchmark::State& state) {
    StartBesideExit(state, {CARDSHOP_BINARY, "--skip-login", "--frames", "5", "--say-first-frame"});
}
BENCHMARK(BM_StartToLogosFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(benchruns::Times(10));

void BM_StartToShopFirstFrame(benchmark::State& state) {
    StartBesideExit(state, {CARDSHOP_BINARY, "--slot", "1", "--frames", "1", "--say-first-frame"});
}
BENCHMARK(BM_StartToShopFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(benchruns::Times(10));

void BM_PeakMemoryOf600ShopFrames(benchmark::State& state) {
    testsupport::TempFolder home;
    const auto env = ChildEnvironment(home.path());
    std::vector<double> peaks, exitPeaks;
    for (auto _ : state) {
        double peak = 0, exitPeak = 0;
        const double seconds = TimeRun({CARDSHOP_BINARY, "--shop", "--frames", "600", "--say-first-frame"}, env, "first frame", &peak);
        if (seconds < 0 || TimeRun(kBadFlag, env, nullptr, &exitPeak) < 0) {
            state.SkipWithError("the game did not run its frames");
            break;
        }
        peaks.push_back(peak);
        exitPeaks.push_back(exitPeak);
        state.SetIterationTime(seconds);
    }
    state.counters["peak_MB"] = benchruns::Median(peaks) / 1e6;
    state.counters["exit_peak_MB"] = benchruns::Median(exitPeaks) / 1e6;
    state.counters["goal_MB"] = kGoalPeakMB;
}
BENCHMARK(BM_PeakMemoryOf600ShopFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(benchruns::Times(3));

}  // namespace
