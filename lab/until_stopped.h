#pragma once

// For the lab's helper programs that run until they are told to stop: SIGTERM or SIGINT sets
// `stopping`, which their loops check at least once a second, and what they throw is reported
// under the program's name.

#include <csignal>
#include <exception>
#include <iostream>

namespace pelorix::lab {

inline volatile std::sig_atomic_t stopping = 0;

// Returns what `run` returns, or 1 when it throws.
template <typename Run> int run_until_stopped(const char* program, Run run) {
    struct sigaction on_stop {};
    on_stop.sa_handler = [](int) { stopping = 1; };
    ::sigaction(SIGTERM, &on_stop, nullptr);
    ::sigaction(SIGINT, &on_stop, nullptr);
    try {
        return run();
    } catch (const std::exception& error) {
        std::cerr << program << ": " << error.what() << '\n';
        return 1;
    }
}

} // namespace pelorix::lab
