#include "discovery/sweep.h"

#include "discovery/constants.h"
#include "discovery/probe.h"
#include "discovery/worker_pool.h"

namespace pelorix {

void scan_subnet(const std::string& subnet, const ProgressCallback& progress_callback,
                 const ResultCallback& result_callback, const DoneCallback& done_callback,
                 std::stop_token stop) {
    std::vector<ScanResult> found;
    {
        WorkerPool pool(SWEEP_WORKERS, stop);
        for (int host = 1; host <= SWEEP_HOSTS; ++host) {
            pool.submit([ip = subnet + "." + std::to_string(host)] {
                return check_port(ip, SCAN_PORT, SCAN_TIMEOUT);
            });
        }
        for (int completed = 1; completed <= SWEEP_HOSTS; ++completed) {
            auto outcome = pool.next_finished();
            if (stop.stop_requested()) {
                return;
            }
            progress_callback(completed, SWEEP_HOSTS);
            if (outcome) {
                found.push_back(std::move(*outcome));
                result_callback(found.back());
            }
        }
    } // the pool shuts down and joins its workers before the done report
    done_callback(found);
}

} // namespace pelorix
