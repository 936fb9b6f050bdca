#include "discovery/sweep.h"

#include "discovery/constants.h"
#include "discovery/neighbours.h"
#include "discovery/worker_pool.h"

#include <chrono>
#include <deque>
#include <optional>
#include <unordered_map>

namespace pelorix {

namespace {

// How long after its connect timed out a host's late ARP reply is waited for, before the
// end of the first pass. A reply up to about 900 ms after the request, or the answer to
// the request Linux repeats after 1 s, is in by then: the connect gave up 400 ms after it
// asked.
constexpr auto LATE_REPLY_GRACE = std::chrono::milliseconds(800);
// Late hosts that come due within this much of each other are settled with one read of the
// neighbour table: under Wine a read waits for Wine's server, which is busy with every open
// socket, and the sweep thread submits no probe meanwhile.
constexpr auto SETTLE_BATCH = std::chrono::milliseconds(100);

// The sweep thread's book-keeping: which host each probe in the pool is for, and what is
// still owed before every host has been counted once.
class Sweep {
public:
    Sweep(const std::string& subnet, const SweepTools& tools, const ProgressCallback& progress,
          const ResultCallback& result, std::stop_token stop)
        : subnet_(subnet), tools_(tools), progress_(progress), result_(result),
          pool_(SWEEP_WORKERS, stop), stop_(std::move(stop)) {}

    // True when every host has been counted; false when a stop was requested.
    bool run() {
        // Without a readable neighbour table no retry can be chosen, so a time-out counts
        // at once, as any other answer does.
        retry_late_hosts_ = tools_.known_neighbours && tools_.known_neighbours().has_value();
        for (int host = 1; host <= SWEEP_HOSTS; ++host) {
            submit(host, Attempt::First);
        }
        for (;;) {
            settle_late_hosts();
            if (completed_ == SWEEP_HOSTS) {
                return true;
            }
            // Woken by the next probe to end, or when the oldest late host is due.
            const auto finished = late_.empty()
                                      ? std::optional(pool_.next_finished())
                                      : pool_.next_finished_until(late_.front().due + SETTLE_BATCH);
            if (stop_.stop_requested()) {
                return false;
            }
            if (!finished) {
                continue;
            }
            if (!finished->outcome) {
                return false;
            }
            const Probe probe = in_pool_.at(finished->ticket);
            in_pool_.erase(finished->ticket);
            take(probe, *finished->outcome);
            if (in_pool_.empty() && !waiting_.empty()) {
                // Nothing else holds a socket now: this try alone decides whether the host
                // can be probed at all.
                submit(waiting_.front().host, waiting_.front().attempt, true);
                waiting_.pop_front();
            }
        }
    }

    const std::vector<ScanResult>& found() const { return found_; }
    int unchecked() const { return unchecked_; }

private:
    using Clock = std::chrono::steady_clock;
    enum class Attempt { First, Retry };
    // A host whose first connect timed out, to be retried if its link-layer address turns
    // up by `due` or by the end of the first pass, whichever comes first.
    struct LateHost {
        int host = 0;
        Clock::time_point due;
    };
    struct Probe {
        int host = 0;
        Attempt attempt = Attempt::First;
        bool alone = false;
    };

    std::string ip_of(int host) const { return subnet_ + "." + std::to_string(host); }

    void submit(int host, Attempt attempt, bool alone = false) {
        const std::size_t ticket =
            pool_.submit([this, ip = ip_of(host)] { return tools_.probe(ip); });
        in_pool_[ticket] = Probe{host, attempt, alone};
    }

    void take(const Probe& probe, ProbeOutcome outcome) {
        if (outcome == ProbeOutcome::LocalShortage) {
            if (!probe.alone) {
                waiting_.push_back(probe); // probed again once another probe frees a socket
                return;
            }
            ++unchecked_;
        } else if (!waiting_.empty()) {
            // This probe has just closed its socket: one waiting host can have it.
            submit(waiting_.front().host, waiting_.front().attempt);
            waiting_.pop_front();
        }
        if (probe.attempt == Attempt::First) {
            --first_pass_left_;
            if (outcome == ProbeOutcome::TimedOut && retry_late_hosts_) {
                // Counted once its retry is settled.
                late_.push_back({probe.host, Clock::now() + LATE_REPLY_GRACE});
                return;
            }
        }
        count(probe.host, outcome);
    }

    // Settles the late hosts that are due (all of them once every host has had its first
    // probe): a second probe if their link-layer address is known now, else counted.
    void settle_late_hosts() {
        const auto now = Clock::now();
        const bool first_pass_over = first_pass_left_ == 0;
        // The oldest waits up to SETTLE_BATCH past its due time, so that the hosts due soon
        // after it are settled with the same read.
        if (late_.empty() || (!first_pass_over && late_.front().due + SETTLE_BATCH > now)) {
            return;
        }
        auto settled = late_.begin();
        while (settled != late_.end() && (first_pass_over || settled->due <= now)) {
            ++settled;
        }
        const auto known = tools_.known_neighbours();
        for (auto late = late_.begin(); late != settled; ++late) {
            if (known && known->contains(ip_of(late->host))) {
                submit(late->host, Attempt::Retry);
            } else {
                count(late->host, ProbeOutcome::TimedOut);
            }
        }
        late_.erase(late_.begin(), settled);
    }

    void count(int host, ProbeOutcome outcome) {
        progress_(++completed_, SWEEP_HOSTS);
        if (outcome == ProbeOutcome::Printer) {
            found_.push_back({ip_of(host), std::string(PRINTER_NAME)});
            result_(found_.back());
        }
    }

    const std::string& subnet_;
    const SweepTools& tools_;
    const ProgressCallback& progress_;
    const ResultCallback& result_;
    std::unordered_map<std::size_t, Probe> in_pool_;
    std::deque<Probe> waiting_; // hosts that found no socket free, in the order they tried
    std::deque<LateHost> late_; // timed out in the first pass, in the order they did
    bool retry_late_hosts_ = false;
    int first_pass_left_ = SWEEP_HOSTS;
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
        .known_neighbours = known_neighbours,
    };
    sweep_subnet(subnet, tools, progress_callback, result_callback, done_callback, stop);
}

} // namespace pelorix
