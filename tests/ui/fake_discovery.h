#pragma once

#include "ui/pelorix_app.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace pelorix::testing {

// What one fake sweep does, on the sweep thread, in place of probing a network.
struct SweepScript {
    enum class Failure { None, PoolCannotStart, FailsMidway };

    std::vector<std::string> finds = {};      // addresses, reported in this order, one per probe
    int last_progress = SWEEP_PROGRESS_STEPS; // the last `completed` reported before done
    int hold_after = -1; // waits at the gate after this many reports (-1: never)
    Failure failure = Failure::None;
    bool endless = false; // keeps reporting progress until a stop is requested
    int unchecked = 0;    // hosts the done report says could not be probed
};

// A stand-in for the network side: a scripted local subnet and scripted sweeps, so no test
// touches a real network.
class FakeDiscovery {
public:
    std::optional<LocalSubnet> subnet = LocalSubnet{"192.168.1", "192.168.1.23"};

    // Each sweep plays the next script; the last one is kept for any further sweep.
    void plan(std::vector<SweepScript> scripts);
    // Lets the next sweep that holds (or holds already) go on.
    void open_gate();
    Discovery discovery();

    int subnet_calls() const { return subnet_calls_; } // GUI thread
    std::chrono::steady_clock::time_point first_subnet_call() const { return first_call_; }
    int sweeps_started() const { return sweeps_started_; }
    int sweeps_holding() const { return sweeps_holding_; }
    bool saw_stop() const { return saw_stop_; }

private:
    void sweep(const ProgressCallback& progress, const ResultCallback& result,
               const DoneCallback& done, std::stop_token stop);
    SweepScript next_script();
    void hold(std::stop_token stop);

    int subnet_calls_ = 0;
    std::chrono::steady_clock::time_point first_call_;
    std::atomic<int> sweeps_started_ = 0;
    std::atomic<int> sweeps_holding_ = 0;
    std::atomic<bool> saw_stop_ = false;

    std::mutex mutex_;
    std::condition_variable_any gate_opened_;
    int gate_openings_ = 0;
    int holds_ = 0;
    std::deque<SweepScript> scripts_ = {SweepScript{}};
};

} // namespace pelorix::testing
