#include "discovery/sweep.h"

#include "discovery/constants.h"
#include "discovery/neighbours.h"
#include "discovery/worker_pool.h"

#include <deque>
#include <unordered_map>

namespace pelorix {

namespace {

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
        while (completed_ < SWEEP_HOSTS) {
            const WorkerPool::Finished finished = pool_.next_finished();
            if (stop_.stop_requested() || !finished.outcome) {
                return false;
            }
            const Probe probe = in_pool_.at(finished.ticket);
            in_pool_.erase(finished.ticket);
            take(probe, *finished.outcome);
            if (in_pool_.empty() && !waiting_.empty()) {
                // Nothing else holds a socket now: this try alone decides whether the host
                // can be probed at all.
                submit(waiting_.front().host, waiting_.front().attempt, true);
                waiting_.pop_front();
            }
            if (first_pass_left_ == 0 && !late_.empty()) {
                give_late_hosts_their_retry();
            }
        }
        return true;
    }

    const std::vector<ScanResult>& found() const { return found_; }
    int unchecked() const { return unchecked_; }

private:
    enum class Attempt { First, Retry };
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
                late_.push_back(probe.host); // counted once its retry is settled
                return;
            }
        }
        count(probe.host, outcome);
    }

    void give_late_hosts_their_retry() {
        const auto known = tools_.known_neighbours();
        for (int host : late_) {
            if (known && known->contains(ip_of(host))) {
                submit(host, Attempt::Retry);
            } else {
                count(host, ProbeOutcome::TimedOut);
            }
        }
        late_.clear();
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
    std::vector<int> late_;     // timed out in the first pass, waiting for the table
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
