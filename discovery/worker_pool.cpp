#include "discovery/worker_pool.h"

#include <system_error>
#include <utility>

namespace pelorix {

WorkerPool::WorkerPool(std::size_t workers, std::stop_token stop, const ThreadStarter& start_thread)
    : stop_token(std::move(stop)), wake_on_stop(stop_token, WakeOnStop{this}) {
    // Reserved up front so that keeping a started thread can never fail.
    threads.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i) {
        try {
            auto body = [this] { work(); };
            threads.push_back(start_thread ? start_thread(body) : std::thread(body));
        } catch (const std::system_error&) {
            break; // the system refuses more threads: run on those that started
        } catch (...) {
            shut_down(); // no thread may outlive the pool it points at
            throw;
        }
    }
    if (threads.empty()) {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                "no worker thread could be started");
    }
}

void WorkerPool::WakeOnStop::operator()() const {
    // Taking the lock first: a waiter between its check and its sleep cannot miss this.
    { const std::lock_guard lock(pool->mutex); }
    pool->probe_finished.notify_all();
}

WorkerPool::~WorkerPool() {
    shut_down();
}

void WorkerPool::shut_down() {
    {
        std::lock_guard lock(mutex);
        closing = true;
    }
    probe_queued.notify_all();
    for (auto& worker : threads) {
        worker.join();
    }
}

std::size_t WorkerPool::submit(Probe probe) {
    std::size_t ticket = 0;
    {
        std::lock_guard lock(mutex);
        ticket = tickets++;
        queued_probes.emplace_back(ticket, std::move(probe));
    }
    probe_queued.notify_one();
    return ticket;
}

std::optional<WorkerPool::Finished>
WorkerPool::next_finished_until(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex);
    probe_finished.wait_until(
        lock, deadline, [this] { return !finished_probes.empty() || stop_token.stop_requested(); });
    if (finished_probes.empty()) {
        return std::nullopt;
    }
    return take_finished();
}

WorkerPool::Finished WorkerPool::next_finished() {
    std::unique_lock lock(mutex);
    probe_finished.wait(lock, [this] { return !finished_probes.empty(); });
    return take_finished();
}

WorkerPool::Finished WorkerPool::take_finished() {
    Finished finished = finished_probes.front();
    finished_probes.pop_front();
    return finished;
}

void WorkerPool::work() {
    for (;;) {
        std::pair<std::size_t, Probe> probe;
        {
            std::unique_lock lock(mutex);
            probe_queued.wait(lock, [this] { return closing || !queued_probes.empty(); });
            if (queued_probes.empty()) {
                return;
            }
            probe = std::move(queued_probes.front());
            queued_probes.pop_front();
        }
        Finished finished{probe.first, std::nullopt};
        if (!stop_token.stop_requested()) {
            finished.outcome = probe.second();
        }
        {
            std::lock_guard lock(mutex);
            finished_probes.push_back(finished);
        }
        probe_finished.notify_one();
    }
}

} // namespace pelorix
