#include "discovery/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <system_error>

namespace pelorix {
namespace {

using namespace std::chrono_literals;

// Lets the first `allowed` threads start and refuses the rest, as an exhausted system does.
WorkerPool::ThreadStarter refusing_after(int allowed) {
    auto started = std::make_shared<int>(0);
    return [started, allowed](std::function<void()> body) {
        if ((*started)++ >= allowed) {
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        return std::thread(std::move(body));
    };
}

TEST(WorkerPool, RunsEveryProbeOnTheWorkersThatCouldStart) {
    std::atomic<int> running{0};
    std::atomic<int> most_running{0};
    std::vector<std::size_t> seen;
    {
        WorkerPool pool(120, {}, refusing_after(3));
        for (int i = 0; i < 254; ++i) {
            pool.submit([&] {
                int now = ++running;
                int peak = most_running;
                while (now > peak && !most_running.compare_exchange_weak(peak, now)) {
                }
                std::this_thread::sleep_for(100us);
                --running;
                return ProbeOutcome::NoPrinter;
            });
        }
        EXPECT_EQ(pool.worker_count(), 3u);
        for (int i = 0; i < 254; ++i) {
            seen.push_back(pool.next_finished().ticket);
        }
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen.size(), 254u);
    EXPECT_LE(most_running.load(), 3);
}

TEST(WorkerPool, ReportsAnErrorWhenNoWorkerCanStart) {
    EXPECT_THROW(WorkerPool(120, {}, refusing_after(0)), std::system_error);
}

TEST(WorkerPool, AnyOtherStartFailureLeavesNoThreadBehind) {
    auto started = std::make_shared<int>(0);
    auto failing = [started](std::function<void()> body) {
        if ((*started)++ == 2) {
            throw std::runtime_error("out of memory");
        }
        return std::thread(std::move(body));
    };

    // Probes that hold their workers, so every submit needs a worker of its own.
    std::atomic<bool> release{false};
    auto holding = [&release] {
        while (!release) {
            std::this_thread::sleep_for(1ms);
        }
        return ProbeOutcome::NoPrinter;
    };
    {
        WorkerPool pool(120, {}, failing);
        // Lets the probes end before the pool goes, however the test leaves this scope.
        struct Release {
            std::atomic<bool>& flag;
            ~Release() { flag = true; }
        } releaser{release};
        // Three held probes need three workers: the third start fails on one of the submits.
        bool failed = false;
        for (int i = 0; i < 3 && !failed; ++i) {
            try {
                pool.submit(holding);
            } catch (const std::runtime_error&) {
                failed = true;
            }
        }
        EXPECT_TRUE(failed);
        EXPECT_EQ(*started, 3);
        // Two workers are running: the pool must still join them when it goes, or the
        // process would end here.
    }
}

TEST(WorkerPool, FirstProbesRunWhileLaterWorkersAreStillStarting) {
    // A system where starting a thread is slow (Wine takes about 0.8 ms each).
    auto slow_start = [](std::function<void()> body) {
        std::this_thread::sleep_for(2ms);
        return std::thread(std::move(body));
    };
    const auto begin = std::chrono::steady_clock::now();
    std::atomic<std::chrono::steady_clock::duration> first_ran{};
    WorkerPool pool(120, {}, slow_start);
    for (int i = 0; i < 120; ++i) {
        pool.submit([&, i] {
            if (i == 0) {
                first_ran = std::chrono::steady_clock::now() - begin;
            }
            return ProbeOutcome::NoPrinter;
        });
    }
    for (int i = 0; i < 120; ++i) {
        pool.next_finished();
    }
    // Starting all 120 first would take 240 ms before any probe ran.
    EXPECT_LT(first_ran.load(), 100ms);
}

TEST(WorkerPool, HandsBackOutcomesInFinishingOrder) {
    WorkerPool pool(2, {});
    const auto slow = pool.submit([] {
        std::this_thread::sleep_for(200ms);
        return ProbeOutcome::Printer;
    });
    const auto fast = pool.submit([] { return ProbeOutcome::TimedOut; });

    const auto first = pool.next_finished();
    EXPECT_EQ(first.ticket, fast);
    EXPECT_EQ(first.outcome, ProbeOutcome::TimedOut);
    const auto second = pool.next_finished();
    EXPECT_EQ(second.ticket, slow);
    EXPECT_EQ(second.outcome, ProbeOutcome::Printer);
}

TEST(WorkerPool, ShutdownRunsEverySubmittedProbeFirst) {
    std::atomic<int> ran{0};
    {
        WorkerPool pool(4, {});
        for (int i = 0; i < 40; ++i) {
            pool.submit([&] {
                std::this_thread::sleep_for(1ms);
                ++ran;
                return ProbeOutcome::NoPrinter;
            });
        }
    }
    EXPECT_EQ(ran.load(), 40);
}

TEST(WorkerPool, StopSkipsProbesNotYetStarted) {
    std::stop_source stop;
    std::atomic<int> ran{0};
    {
        WorkerPool pool(1, stop.get_token());
        pool.submit([&] {
            stop.request_stop();
            ++ran;
            return ProbeOutcome::Printer;
        });
        for (int i = 0; i < 10; ++i) {
            pool.submit([&] {
                ++ran;
                return ProbeOutcome::Printer;
            });
        }
        EXPECT_EQ(pool.next_finished().outcome, ProbeOutcome::Printer);
        EXPECT_EQ(pool.next_finished().outcome, std::nullopt);
    }
    EXPECT_EQ(ran.load(), 1);
}

} // namespace
} // namespace pelorix
