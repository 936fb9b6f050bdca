#pragma once

#include "discovery/scan_result.h"

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

namespace pelorix {

inline constexpr int SWEEP_HOSTS = 254;
inline constexpr int SWEEP_WORKERS = 120;

using ProgressCallback = std::function<void(int completed, int total)>;
using ResultCallback = std::function<void(const ScanResult& result)>;
using DoneCallback = std::function<void(const std::vector<ScanResult>& found)>;

// Probes hosts 1 to 254 of `subnet` (a prefix such as "192.168.1") with a pool of worker
// threads and reports on the calling thread only: progress once per finished probe,
// results as they finish, done once after the pool has stopped.
//
// A callback that throws ends the sweep: the probes already submitted still run, the pool
// shuts down, the exception leaves here and done is not called. A stop request skips the
// probes that have not started and returns without calling done. Throws
// std::system_error when no worker thread can be started.
void scan_subnet(const std::string& subnet, const ProgressCallback& progress_callback,
                 const ResultCallback& result_callback, const DoneCallback& done_callback,
                 std::stop_token stop = {});

} // namespace pelorix
