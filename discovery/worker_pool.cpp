#include "discovery/worker_pool.h"

#include <system_error>
#include <utility>

namespace pelorix {

WorkerPool::WorkerPool(std::size_t workers, std::stop_token stop, const ThreadStarter& start_thread)
    : stop_(std::move(stop)) {
    // Reserved up front so that keeping a started thread can never fail.
    workers_.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i) {
        try {
            auto body = [this] { work(); };
            workers_.push_back(start_thread ? start_thread(body) : std::thread(body));
        } catch (const std::system_error&) {
            break; // the system refuses more threads: run on those that started
        } catch (...) {
            shut_down(); // no thread may outlive the pool it points at
            throw;
        }
    }
    if (workers_.empty()) {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                "no worker thread could be started");
    }
}

WorkerPool::~WorkerPool() {
    shut_down();
}

void WorkerPool::shut_down() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    probe_queued_.notify_all();
    for (auto& worker : workers_) {
        worker.join();
    }
}

std::size_t WorkerPool::submit(Probe probe) {
    std::size_t ticket = 0;
    {
        std::lock_guard lock(mutex_);
        ticket = tickets_++;
        queued_.emplace_back(ticket, std::move(probe));
    }
    probe_queued_.notify_one();
    return ticket;
}

std::optional<WorkerPool::Finished>
WorkerPool::next_finished_until(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    if (!probe_finished_.wait_until(lock, stop_, deadline, [this] { return !finished_.empty(); })) {
        return std::nullopt;
    }
    return take_finished();
}

WorkerPool::Finished WorkerPool::next_finished() {
    std::unique_lock lock(mutex_);
    probe_finished_.wait(lock, [this] { return !finished_.empty(); });
    return take_finished();
}

WorkerPool::Finished WorkerPool::take_finished() {
    Finished finished = finished_.front();
    finished_.pop_front();
    return finished;
}

void WorkerPool::work() {
    for (;;) {
        std::pair<std::size_t, Probe> probe;
        {
            std::unique_lock lock(mutex_);
            probe_queued_.wait(lock, [this] { return closing_ || !queued_.empty(); });
            if (queued_.empty()) {
                return;
            }
            probe = std::move(queued_.front());
            queued_.pop_front();
        }
        Finished finished{probe.first, std::nullopt};
        if (!stop_.stop_requested()) {
            finished.outcome = probe.second();
        }
        {
            std::lock_guard lock(mutex_);
            finished_.push_back(finished);
        }
        probe_finished_.notify_one();
    }
}

} // namespace pelorix
