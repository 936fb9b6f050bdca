#pragma once

#include "tests/support/socket_compat.h"

#include <string>

namespace pelorix::testing {

// A loopback listener that never accepts and whose accept queue is already full, so the
// kernel drops every further connection attempt: to a client it looks like a host that
// does not answer, and its connect runs into its time limit.
class StalledListener {
public:
    explicit StalledListener(const std::string& address);
    StalledListener(const StalledListener&) = delete;
    StalledListener& operator=(const StalledListener&) = delete;

    int port() const { return listen_port; }

private:
    OwnedSocket listener;
    int listen_port = 0;
    OwnedSocket filler;
};

} // namespace pelorix::testing
