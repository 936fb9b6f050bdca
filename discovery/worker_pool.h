#pragma once

#include "discovery/probe.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

namespace pelorix {

// A fixed set of worker threads that run probes and hand back their outcomes in the order
// in which they finish. Lives for one sweep; the destructor lets every submitted probe run
// (or skips those not yet started once a stop is requested) and joins the workers.
class WorkerPool {
public:
    using Probe = std::function<ProbeOutcome()>;
    // One probe that has ended: its ticket from submit(), and its outcome, or nothing when
    // it was skipped after a stop request.
    struct Finished {
        std::size_t ticket = 0;
        std::optional<ProbeOutcome> outcome;
    };
    using ThreadStarter = std::function<std::thread(std::function<void()>)>;

    // Starts up to `workers` threads; runs on fewer when the system refuses some. Throws
    // std::system_error when it cannot start a single one.
    WorkerPool(std::size_t workers, std::stop_token stop, const ThreadStarter& start_thread = {});
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool();

    std::size_t worker_count() const { return threads.size(); }

    // Queues a probe; the ticket, counting from 0 in submission order, names it when it ends.
    std::size_t submit(Probe probe);
    // Blocks until the next submitted probe finishes. Call it at most once per submitted
    // probe.
    Finished next_finished();
    // The same, but nothing when no probe has ended by `deadline` or a stop was requested
    // before then.
    std::optional<Finished> next_finished_until(std::chrono::steady_clock::time_point deadline);

private:
    void work();
    // The oldest finished probe; caller holds mutex and has seen one there.
    Finished take_finished();
    // Lets the workers finish what is queued and joins them.
    void shut_down();

    // Wakes a wait for finished probes when a stop is requested.
    struct WakeOnStop {
        WorkerPool* pool;
        void operator()() const;
    };

    std::stop_token stop_token;
    std::mutex mutex;
    std::condition_variable probe_queued;
    std::condition_variable probe_finished;
    std::deque<std::pair<std::size_t, Probe>> queued_probes;
    std::deque<Finished> finished_probes;
    std::size_t tickets = 0;
    bool closing = false;
    std::vector<std::thread> threads;
    // After what it touches, so it is gone before they are. A plain condition variable with
    // this callback rather than condition_variable_any's stop-token wait: that one copies a
    // shared_ptr on every wait, which the sanitizers' type checks cannot follow once the
    // process has run out of descriptors, as a sweep may.
    std::stop_callback<WakeOnStop> wake_on_stop;
};

} // namespace pelorix
