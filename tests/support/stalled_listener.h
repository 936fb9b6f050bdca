#pragma once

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
    ~StalledListener();

    int port() const { return port_; }

private:
    void close_all();

    int listener_ = -1;
    int filler_ = -1;
    int port_ = 0;
};

} // namespace pelorix::testing
