#pragma once

#include "discovery/scan_result.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

namespace pelorix {

// A fixed set of worker threads that run probes and hand back their outcomes in the order
// in which they finish. Lives for one sweep; the destructor lets every submitted probe run
// (or skips those not yet started once a stop is requested) and joins the workers.
class WorkerPool {
public:
    using Probe = std::function<std::optional<ScanResult>()>;
    using ThreadStarter = std::function<std::thread(std::function<void()>)>;

    // Starts up to `workers` threads; runs on fewer when the system refuses some. Throws
    // std::system_error when it cannot start a single one.
    WorkerPool(std::size_t workers, std::stop_token stop, const ThreadStarter& start_thread = {});
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool();

    std::size_t worker_count() const { return workers_.size(); }

    void submit(Probe probe);
    // Blocks until the next submitted probe finishes and returns its outcome. Call it at
    // most once per submitted probe.
    std::optional<ScanResult> next_finished();

private:
    void work();
    // Lets the workers finish what is queued and joins them.
    void shut_down();

    std::stop_token stop_;
    std::mutex mutex_;
    std::condition_variable probe_queued_;
    std::condition_variable probe_finished_;
    std::deque<Probe> queued_;
    std::deque<std::optional<ScanResult>> finished_;
    bool closing_ = false;
    std::vector<std::thread> workers_;
};

} // namespace pelorix
