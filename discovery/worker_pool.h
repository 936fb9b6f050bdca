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

// Up to a fixed number of worker threads that run probes and hand back their outcomes in the
// order in which they finish. Lives for one sweep; the destructor lets every submitted probe
// run (or skips those not yet started once a stop is requested) and joins the workers.
//
// Workers start as probes arrive, not all before the first: where starting a thread is slow
// (about 0.8 ms each under Wine) the first probes would otherwise wait for the last thread.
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

    // Starts one thread now and more, up to `workers`, as submitted probes find none idle;
    // runs on fewer when the system refuses some. Throws std::system_error when it cannot
    // start a single one.
    WorkerPool(std::size_t workers, std::stop_token stop, const ThreadStarter& start_thread = {});
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool();

    std::size_t worker_count() const { return workers_.size(); }

    // Queues a probe; the ticket, counting from 0 in submission order, names it when it ends.
    // Call it from the owning thread only. A start failure other than the system refusing a
    // thread leaves here, with the probe queued; the destructor still joins every worker.
    std::size_t submit(Probe probe);
    // Blocks until the next submitted probe finishes. Call it at most once per submitted
    // probe.
    Finished next_finished();
    // The same, but nothing when no probe has ended by `deadline`.
    std::optional<Finished> next_finished_until(std::chrono::steady_clock::time_point deadline);

private:
    void work();
    // Starts one more worker; false when the system refuses it.
    bool start_worker();
    // Lets the workers finish what is queued and joins them.
    void shut_down();

    std::stop_token stop_;
    std::mutex mutex_;
    std::condition_variable probe_queued_;
    std::condition_variable probe_finished_;
    std::deque<std::pair<std::size_t, Probe>> queued_;
    std::deque<Finished> finished_;
    std::size_t tickets_ = 0;
    std::size_t idle_ = 0; // workers waiting for a probe
    bool closing_ = false;
    // Owning thread only: how many workers may still be started, and how.
    std::size_t max_workers_;
    ThreadStarter start_thread_;
    std::vector<std::thread> workers_;
};

} // namespace pelorix
