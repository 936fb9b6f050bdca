#pragma once

#include "discovery/probe.h"
#include "discovery/scan_result.h"

#include <functional>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

namespace pelorix {

inline constexpr int SWEEP_HOSTS = 254;
inline constexpr int SWEEP_WORKERS = 120;

using ProgressCallback = std::function<void(int completed, int total)>;
using ResultCallback = std::function<void(const ScanResult& result)>;
// `unchecked`: how many hosts could not be probed at all, because this computer had no
// socket to spare even with no other probe running. 0 means every host was asked.
using DoneCallback = std::function<void(const std::vector<ScanResult>& found, int unchecked)>;

// Probes hosts 1 to 254 of `subnet` (a prefix such as "192.168.1") with a pool of worker
// threads and reports on the calling thread only: progress once per host, when its last
// probe has ended, results as they finish, done once after the pool has stopped.
//
// A probe that finds the computer out of sockets is no answer: the host waits until
// another probe has freed one and is probed then, so the sweep runs as many probes at
// once as the system allows. A host whose connect timed out but whose link-layer address
// has become known (a late ARP reply) gets one more probe; it is looked up 0.8 s after the
// time-out, or once every host has had its first probe if that comes sooner. Where the
// neighbour table cannot be read, a time-out is final.
//
// A callback that throws ends the sweep: the probes already submitted still run, the pool
// shuts down, the exception leaves here and done is not called. A stop request skips the
// probes that have not started and returns without calling done. Throws
// std::system_error when no worker thread can be started.
void scan_subnet(const std::string& subnet, const ProgressCallback& progress_callback,
                 const ResultCallback& result_callback, const DoneCallback& done_callback,
                 std::stop_token stop = {});

// What a sweep asks of the world; scan_subnet passes the real probe and neighbour table.
struct SweepTools {
    std::function<ProbeOutcome(const std::string& ip)> probe;
    // The addresses whose link-layer address is known now; nothing when unreadable.
    std::function<std::optional<std::set<std::string>>()> known_neighbours;
};

// scan_subnet with the given tools.
void sweep_subnet(const std::string& subnet, const SweepTools& tools,
                  const ProgressCallback& progress_callback, const ResultCallback& result_callback,
                  const DoneCallback& done_callback, std::stop_token stop = {});

} // namespace pelorix
