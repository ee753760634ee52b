#pragma once
// Shared pieces of the benchmarks: how many times the ones with a fixed count of runs repeat,
// and the pairing of a measured operation with the floor it is compared with.
//
// With CARDSHOP_BENCH_SMOKE set (CI runs every benchmark so, together with a short
// --benchmark_min_time, to see that each one still works) every fixed count of runs is one.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace benchruns {

inline bool Smoke() {
    static const bool smoke = std::getenv("CARDSHOP_BENCH_SMOKE") != nullptr;
    return smoke;
}

inline int Times(int times) { return Smoke() ? 1 : times; }

// Seconds one call takes.
template <class F>
double Timed(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// An operation timed right beside its floor, run after run, so that the comparison holds on a
// loaded machine: the medians of both and the median of their ratios.
class Paired {
public:
    void Add(double seconds, double floorSeconds) {
        seconds_.push_back(seconds);
        floor_.push_back(floorSeconds);
        ratios_.push_back(floorSeconds > 0 ? seconds / floorSeconds : 0.0);
    }
    double Seconds() const { return Median(seconds_); }
    double FloorSeconds() const { return Median(floor_); }
    double Ratio() const { return Median(ratios_); }

private:
    std::vector<double> seconds_, floor_, ratios_;
};

}  // namespace benchruns
