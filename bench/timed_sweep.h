#pragma once

// One whole sweep of a /24, timed: what the benchmarks of both builds measure.

#include "discovery/sweep.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace pelorix::bench {

struct TimedSweep {
    double wall_s = 0;
    std::size_t found = 0;
};

inline TimedSweep timed_sweep(const std::string& prefix) {
    TimedSweep sweep;
    auto start = std::chrono::steady_clock::now();
    scan_subnet(
        prefix, [](int, int) {}, [](const ScanResult&) {},
        [&](const std::vector<ScanResult>& found, int) { sweep.found = found.size(); });
    sweep.wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return sweep;
}

} // namespace pelorix::bench
