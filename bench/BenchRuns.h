#pragma once
// How many times the benchmarks with a fixed count of runs repeat. With CARDSHOP_BENCH_SMOKE set
// (CI runs every benchmark so, together with a short --benchmark_min_time, to see that each one
// still works) every such benchmark runs once.
#include <cstdlib>

namespace benchruns {

inline bool Smoke() {
    static const bool smoke = std::getenv("CARDSHOP_BENCH_SMOKE") != nullptr;
    return smoke;
}

inline int Times(int times) { return Smoke() ? 1 : times; }

}  // namespace benchruns
