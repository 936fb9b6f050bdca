#include "discovery/sweep.h"

#include "discovery/constants.h"
#include "discovery/neighbours.h"
#include "discovery/worker_pool.h"

#include <array>
#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

namespace pelorix {

namespace {

using Clock = std::chrono::steady_clock;

// Hosts whose ARP answer is waited for and that come due within this much of the first of
// them are settled with one read of the neighbour table: under Wine a read waits for Wine's
// server, which is busy with every open socket, and the sweep thread submits no probe
// meanwhile.
constexpr auto SETTLE_BATCH = std::chrono::milliseconds(50);

// The sweep thread's book-keeping: which host each probe in the pool is for, where every
// host that is not settled yet stands, and how far the progress has come.
class Sweep {
public:
    Sweep(const std::string& subnet, const SweepTools& tools, const ProgressCallback& progress,
          const ResultCallback& result, std::stop_token stop)
        : subnet_(subnet), tools_(tools), progress_(progress), result_(result),
          pool_(SWEEP_WORKERS, stop), stop_(std::move(stop)) {}

    // True when every host has been settled; false when a stop was requested.
    bool run() {
        // Without a readable neighbour table no retry can be chosen, so a time-out settles
        // a host at once, as any other answer does.
        table_readable_ = tools_.neighbour_table && tools_.neighbour_table().has_value();
        for (int host = 1; host <= SWEEP_HOSTS; ++host) {
            submit(host);
        }
        while (completed_ < SWEEP_PROGRESS_STEPS) {
            if (stop_.stop_requested()) {
                return false;
            }
            // Woken by the next probe to end, or when the next hosts' ARP wait is over.
            const auto finished = awaiting_arp_.empty() ? std::optional(pool_.next_finished())
                                                        : pool_.next_finished_until(next_look());
            if (finished && !take(*finished)) {
                return false;
            }
            // What else has ended by now shares the same read of the neighbour table.
            while (auto more = pool_.next_finished_until(Clock::now())) {
                if (!take(*more)) {
                    return false;
                }
            }
            settle_timed_out_hosts();
            if (in_pool_.empty() && !waiting_.empty()) {
                // Nothing else holds a socket now: this try alone decides whether the host
                // can be probed at all.
                submit(waiting_.front(), true);
                waiting_.pop_front();
            }
        }
        return true;
    }

    const std::vector<ScanResult>& found() const { return found_; }
    int unchecked() const { return unchecked_; }

private:
    struct Probe {
        int host = 0;
        bool alone = false;
    };
    struct Host {
        Clock::time_point first_connect; // when its first probe that ran began
        int tries = 0;                   // probes that ran: answered or timed out
        bool first_step_reported = false;
    };

    std::string ip_of(int host) const { return subnet_ + "." + std::to_string(host); }

    void submit(int host, bool alone = false) {
        const std::size_t ticket = pool_.submit([this, host, ip = ip_of(host)] {
            // Read by the sweep thread only once this probe has been handed back.
            started_[static_cast<std::size_t>(host)] = Clock::now();
            return tools_.probe(ip);
        });
        in_pool_[ticket] = Probe{host, alone};
    }

    // False when the probe was skipped after a stop request.
    bool take(const WorkerPool::Finished& finished) {
        if (!finished.outcome) {
            return false;
        }
        const Probe probe = in_pool_.at(finished.ticket);
        in_pool_.erase(finished.ticket);
        const ProbeOutcome outcome = *finished.outcome;
        if (outcome == ProbeOutcome::LocalShortage) {
            if (!probe.alone) {
                waiting_.push_back(probe.host); // probed again once another probe frees a socket
                return true;
            }
            ++unchecked_;
            settle(probe.host, outcome);
            return true;
        }
        if (!waiting_.empty()) {
            // This probe has just closed its socket: one waiting host can have it.
            submit(waiting_.front());
            waiting_.pop_front();
        }
        Host& host = host_at(probe.host);
        if (host.tries++ == 0) {
            host.first_connect = started_[static_cast<std::size_t>(probe.host)];
        }
        report_first_step(probe.host);
        if (outcome == ProbeOutcome::TimedOut && table_readable_) {
            timed_out_.push_back(probe.host);
        } else {
            settle(probe.host, outcome);
        }
        return true;
    }

    // When the next read of the table for hosts awaiting their ARP answer is due: once the
    // last of those due close after the first is due too.
    Clock::time_point next_look() const {
        const auto first = awaiting_arp_.begin()->first;
        auto look = first;
        for (auto waiting = awaiting_arp_.begin();
             waiting != awaiting_arp_.end() && waiting->first <= first + SETTLE_BATCH; ++waiting) {
            look = waiting->first;
        }
        return look;
    }

    // With one read of the table: decides for each host that has just timed out, and for
    // each whose ARP wait is over, whether it is probed again, waited for, or settled.
    void settle_timed_out_hosts() {
        const auto now = Clock::now();
        if (timed_out_.empty() && (awaiting_arp_.empty() || next_look() > now)) {
            return;
        }
        // Read after `now`, so it shows every answer that had come in by then.
        const auto table = tools_.neighbour_table();
        for (const int host : timed_out_) {
            const auto state = table ? state_of(*table, ip_of(host)) : NeighbourState::Failed;
            const auto due = host_at(host).first_connect + SWEEP_ARP_ANSWER_WAIT;
            if (state == NeighbourState::Resolving && now < due) {
                awaiting_arp_.emplace(due, host);
            } else {
                retry_or_settle(host, state);
            }
        }
        timed_out_.clear();
        while (!awaiting_arp_.empty() && awaiting_arp_.begin()->first <= now) {
            const int host = awaiting_arp_.begin()->second;
            awaiting_arp_.erase(awaiting_arp_.begin());
            retry_or_settle(host, table ? state_of(*table, ip_of(host)) : NeighbourState::Failed);
        }
    }

    void retry_or_settle(int host, NeighbourState state) {
        if (state == NeighbourState::Known && host_at(host).tries < SWEEP_TRIES) {
            submit(host);
        } else {
            settle(host, ProbeOutcome::TimedOut);
        }
    }

    // Once a stop is requested nothing more is reported.
    bool step() {
        if (stop_.stop_requested()) {
            return false;
        }
        progress_(++completed_, SWEEP_PROGRESS_STEPS);
        return true;
    }

    void report_first_step(int host) {
        if (!std::exchange(host_at(host).first_step_reported, true)) {
            step();
        }
    }

    void settle(int host, ProbeOutcome outcome) {
        report_first_step(host);
        if (step() && outcome == ProbeOutcome::Printer) {
            found_.push_back({ip_of(host), std::string(PRINTER_NAME)});
            result_(found_.back());
        }
    }

    Host& host_at(int host) { return hosts_[static_cast<std::size_t>(host)]; }

    const std::string& subnet_;
    const SweepTools& tools_;
    const ProgressCallback& progress_;
    const ResultCallback& result_;
    std::unordered_map<std::size_t, Probe> in_pool_;
    std::array<Host, SWEEP_HOSTS + 1> hosts_{}; // by host number; 0 unused
    // When each host's latest probe began: written by the worker that runs it.
    std::array<Clock::time_point, SWEEP_HOSTS + 1> started_{};
    std::deque<int> waiting_;    // hosts that found no socket free, in the order they tried
    std::vector<int> timed_out_; // just timed out: to be looked up in the table
    std::multimap<Clock::time_point, int> awaiting_arp_; // by when their ARP wait is over
    bool table_readable_ = false;
    int completed_ = 0;
    int unchecked_ = 0;
    std::vector<ScanResult> found_;
    WorkerPool pool_; // last but one: its workers stop before the members they use go
    std::stop_token stop_;
};

} // namespace

void sweep_subnet(const std::string& subnet, const SweepTools& tools,
                  const ProgressCallback& progress_callback, const ResultCallback& result_callback,
                  const DoneCallback& done_callback, std::stop_token stop) {
    std::vector<ScanResult> found;
    int unchecked = 0;
    {
        Sweep sweep(subnet, tools, progress_callback, result_callback, stop);
        if (!sweep.run()) {
            return;
        }
        found = sweep.found();
        unchecked = sweep.unchecked();
    } // the pool shuts down and joins its workers before the done report
    done_callback(found, unchecked);
}

void scan_subnet(const std::string& subnet, const ProgressCallback& progress_callback,
                 const ResultCallback& result_callback, const DoneCallback& done_callback,
                 std::stop_token stop) {
    const SweepTools tools{
        .probe = [](const std::string& ip) { return probe_host(ip, SCAN_PORT, SCAN_TIMEOUT); },
        .neighbour_table = neighbour_table,
    };
    sweep_subnet(subnet, tools, progress_callback, result_callback, done_callback, stop);
}

} // namespace pelorix
