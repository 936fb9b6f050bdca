/*
 * Exercises WorkerPool on its own, with small lambdas in place of real probes: how it copes with
 * threads that fail to start, in what order it returns outcomes, and what destruction and a stop
 * do to queued work. The thread starter passed to the constructor lets a test make thread creation
 * fail at a chosen point. Where a test needs all work finished, the pool sits in an inner block,
 * whose end runs its destructor. The lambdas refer to local variables, so these are declared
 * before the pool and outlive it.
 */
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
    // Shared, because copies of the returned function must go on with the same count. With allowed
    // = 3, the calls that see 0, 1 and 2 start a thread and the one that sees 3 throws.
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
        // 120 workers were asked for; the fourth start is refused, and the pool carries on with
        // the three it has.
        ASSERT_EQ(pool.worker_count(), 3u);
        for (int i = 0; i < 254; ++i) {
            pool.submit([&] {
                int now = ++running;
                int peak = most_running;
                // Raises the maximum without a lock. A failed exchange reloads peak, so the loop
                // ends once this thread has stored its value or another has stored one at least as
                // high.
                while (now > peak && !most_running.compare_exchange_weak(peak, now)) {
                }
                // Keeps a probe busy long enough for others to overlap with it, so that the peak
                // says something.
                std::this_thread::sleep_for(100us);
                --running;
                return ProbeOutcome::NoPrinter;
            });
        }
        for (int i = 0; i < 254; ++i) {
            seen.push_back(pool.next_finished().ticket);
        }
    }
    std::sort(seen.begin(), seen.end());
    // On a sorted list, unique returns the end only if there are no duplicates; together with the
    // count of 254, each probe was handed back once.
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
        // Fails the third start, when two threads are already running.
        if ((*started)++ == 2) {
            throw std::runtime_error("out of memory");
        }
        return std::thread(std::move(body));
    };

    // Two workers were running: they must be joined before the error leaves, or the
    // process would end here.
    EXPECT_THROW(WorkerPool(120, {}, failing), std::runtime_error);
    // No further start may be tried after the failure.
    EXPECT_EQ(*started, 3);
}

TEST(WorkerPool, HandsBackOutcomesInFinishingOrder) {
    WorkerPool pool(2, {});
    // Needs the second worker: with one, the fast probe would have to wait behind this one and
    // finish last.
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
        // 40 probes of 1 ms on 4 workers are mostly still queued when the block ends, so the
        // destructor has to see them through.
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
        // A single worker fixes the order: the first probe has requested the stop before another
        // can start.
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
        // A skipped probe is still handed back, with no outcome, so a caller that waits once per
        // submitted probe does not hang.
        EXPECT_EQ(pool.next_finished().outcome, std::nullopt);
    }
    EXPECT_EQ(ran.load(), 1);
}

} // namespace
} // namespace pelorix
