// How the sweep schedules its probes when the computer runs short of sockets and when a
// host's first connect timed out: with scripted probes and neighbour tables, no network.

#include "discovery/sweep.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <thread>

namespace pelorix {
namespace {

using namespace std::chrono_literals;

// What one scripted sweep reported, and how often each host was probed.
struct SweepRecord {
    std::vector<int> progress;
    std::vector<std::string> found;
    std::vector<std::string> done_with;
    int done_calls = 0;
    int unchecked = -1;
    std::map<std::string, int> probes;
};

class ScriptedSweep {
public:
    // Each probe of `ip` returns what `answer` says for its attempt (1, 2, ...).
    std::function<ProbeOutcome(const std::string& ip, int attempt)> answer = [](auto&, int) {
        return ProbeOutcome::NoPrinter;
    };
    std::optional<std::set<std::string>> neighbours = std::set<std::string>{};

    SweepRecord run() {
        SweepRecord run;
        std::mutex mutex;
        SweepTools tools{
            .probe =
                [&](const std::string& ip) {
                    int attempt = 0;
                    {
                        std::lock_guard lock(mutex);
                        attempt = ++run.probes[ip];
                    }
                    return answer(ip, attempt);
                },
            .known_neighbours = [this] { return neighbours; },
        };
        sweep_subnet(
            "10.0.0", tools, [&](int completed, int) { run.progress.push_back(completed); },
            [&](const ScanResult& r) { run.found.push_back(r.ip); },
            [&](const std::vector<ScanResult>& found, int unchecked) {
                ++run.done_calls;
                run.unchecked = unchecked;
                for (const auto& r : found) {
                    run.done_with.push_back(r.ip);
                }
            });
        return run;
    }
};

void expect_each_host_counted_once(const SweepRecord& run) {
    ASSERT_EQ(run.progress.size(), 254u);
    for (std::size_t i = 0; i < run.progress.size(); ++i) {
        EXPECT_EQ(run.progress[i], static_cast<int>(i) + 1);
    }
    EXPECT_EQ(run.done_calls, 1);
}

// A computer with room for `sockets` probes at once: any probe beyond that finds none.
class SocketBudget {
public:
    explicit SocketBudget(int sockets) : sockets_(sockets) {}

    template <typename Probe> ProbeOutcome spend(Probe probe) {
        int now = ++in_use_;
        if (now > sockets_) {
            --in_use_;
            return ProbeOutcome::LocalShortage;
        }
        int peak = peak_;
        while (now > peak && !peak_.compare_exchange_weak(peak, now)) {
        }
        std::this_thread::sleep_for(1ms);
        auto outcome = probe();
        --in_use_;
        return outcome;
    }
    int peak() const { return peak_; }

private:
    const int sockets_;
    std::atomic<int> in_use_{0};
    std::atomic<int> peak_{0};
};

TEST(SweepSchedule, ShortOfSocketsEveryHostIsStillAskedAndThePrintersFound) {
    for (int sockets : {1, 5, 40}) {
        SCOPED_TRACE(sockets);
        SocketBudget budget(sockets);
        ScriptedSweep sweep;
        sweep.answer = [&](const std::string& ip, int) {
            return budget.spend([&] {
                return ip == "10.0.0.5" || ip == "10.0.0.200" || ip == "10.0.0.254"
                           ? ProbeOutcome::Printer
                           : ProbeOutcome::NoPrinter;
            });
        };

        SweepRecord run = sweep.run();

        expect_each_host_counted_once(run);
        std::sort(run.found.begin(), run.found.end());
        EXPECT_EQ(run.found, (std::vector<std::string>{"10.0.0.200", "10.0.0.254", "10.0.0.5"}));
        EXPECT_EQ(run.unchecked, 0);
        EXPECT_LE(budget.peak(), sockets);
    }
}

TEST(SweepSchedule, WithNoSocketAtAllEveryHostIsTriedAloneAndReportedUnchecked) {
    ScriptedSweep sweep;
    sweep.answer = [](auto&, int) { return ProbeOutcome::LocalShortage; };

    SweepRecord run = sweep.run();

    expect_each_host_counted_once(run);
    EXPECT_EQ(run.unchecked, 254);
    EXPECT_TRUE(run.found.empty());
    EXPECT_TRUE(run.done_with.empty());
}

TEST(SweepSchedule, AHostThatOnlyOnceFoundNoSocketIsNotCountedAgainstTheSweep) {
    ScriptedSweep sweep;
    sweep.answer = [](const std::string& ip, int attempt) {
        if (ip == "10.0.0.7" && attempt == 1) {
            return ProbeOutcome::LocalShortage;
        }
        return ip == "10.0.0.7" ? ProbeOutcome::Printer : ProbeOutcome::NoPrinter;
    };

    SweepRecord run = sweep.run();

    expect_each_host_counted_once(run);
    EXPECT_EQ(run.found, std::vector<std::string>{"10.0.0.7"});
    EXPECT_EQ(run.unchecked, 0);
    EXPECT_EQ(run.probes["10.0.0.7"], 2);
}

struct LateCase {
    const char* name;
    std::optional<std::set<std::string>> neighbours;
    int probes_of_late_host;
    bool late_host_found;
};

void PrintTo(const LateCase& c, std::ostream* os) {
    *os << c.name;
}

class SweepScheduleLateHost : public ::testing::TestWithParam<LateCase> {};

TEST_P(SweepScheduleLateHost, IsProbedOnceMoreOnlyWhenItsNeighbourEntryIsKnown) {
    // .9 misses its first connect (its ARP reply came late), then answers; .8 never
    // answers; .10 refuses. Only a known neighbour entry earns a second probe.
    ScriptedSweep sweep;
    sweep.neighbours = GetParam().neighbours;
    sweep.answer = [](const std::string& ip, int attempt) {
        if (ip == "10.0.0.9") {
            return attempt == 1 ? ProbeOutcome::TimedOut : ProbeOutcome::Printer;
        }
        return ip == "10.0.0.10" ? ProbeOutcome::NoPrinter : ProbeOutcome::TimedOut;
    };

    SweepRecord run = sweep.run();

    expect_each_host_counted_once(run);
    EXPECT_EQ(run.probes["10.0.0.9"], GetParam().probes_of_late_host);
    EXPECT_EQ(run.probes["10.0.0.8"], 1);
    EXPECT_EQ(run.probes["10.0.0.10"], 1);
    EXPECT_EQ(run.found.size(), GetParam().late_host_found ? 1u : 0u);
    EXPECT_EQ(run.done_with, run.found);
    EXPECT_EQ(run.unchecked, 0);
    for (const auto& [ip, probes] : run.probes) {
        EXPECT_LE(probes, ip == "10.0.0.9" ? 2 : 1) << ip;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, SweepScheduleLateHost,
    ::testing::Values(LateCase{"known", std::set<std::string>{"10.0.0.9", "10.0.0.10"}, 2, true},
                      LateCase{"unknown", std::set<std::string>{"10.0.0.10"}, 1, false},
                      LateCase{"unreadable", std::nullopt, 1, false}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(SweepSchedule, TheRetryComesAfterEveryHostHadItsFirstProbe) {
    std::mutex mutex;
    std::vector<std::string> order;
    ScriptedSweep sweep;
    sweep.neighbours = std::set<std::string>{"10.0.0.1"};
    sweep.answer = [&](const std::string& ip, int attempt) {
        {
            std::lock_guard lock(mutex);
            order.push_back(ip);
        }
        return ip == "10.0.0.1" && attempt == 1 ? ProbeOutcome::TimedOut : ProbeOutcome::NoPrinter;
    };

    SweepRecord run = sweep.run();

    expect_each_host_counted_once(run);
    ASSERT_EQ(order.size(), 255u);
    EXPECT_EQ(order.back(), "10.0.0.1");
}

TEST(SweepSchedule, TimedOutHostsAreCountedSoonWhileTheFirstPassGoesOn) {
    // Host 1 keeps the first pass open for 2 s; the others time out at once and are
    // never in the neighbour table. The bar must not stand still until host 1 is done.
    using Clock = std::chrono::steady_clock;
    std::vector<Clock::time_point> counted_at;
    ScriptedSweep sweep;
    sweep.answer = [](const std::string& ip, int) {
        if (ip == "10.0.0.1") {
            std::this_thread::sleep_for(2s);
            return ProbeOutcome::NoPrinter;
        }
        return ProbeOutcome::TimedOut;
    };
    const auto start = Clock::now();
    SweepTools tools{.probe = [&](const std::string& ip) { return sweep.answer(ip, 1); },
                     .known_neighbours = [] { return std::optional(std::set<std::string>{}); }};

    sweep_subnet(
        "10.0.0", tools, [&](int, int) { counted_at.push_back(Clock::now()); },
        [](const ScanResult&) {}, [](const std::vector<ScanResult>&, int) {});

    ASSERT_EQ(counted_at.size(), 254u);
    EXPECT_LT(counted_at[252] - start, 1500ms); // the 253 hosts that timed out
    EXPECT_GE(counted_at[253] - start, 2s);     // host 1
}

} // namespace
} // namespace pelorix
