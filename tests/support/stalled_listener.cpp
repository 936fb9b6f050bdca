#include "tests/support/stalled_listener.h"

#include <stdexcept>

namespace pelorix::testing {

// Backlog 0 leaves room for exactly one pending connection: the filler's.
StalledListener::StalledListener(const std::string& address)
    : listener_(listen_tcp(address, 0, 0)), port_(bound_port(listener_.get())),
      filler_(port_ == 0 ? OwnedSocket() : connect_tcp(address, port_)) {
    if (!listener_.valid() || !filler_.valid()) {
        throw std::runtime_error("stalled listener: cannot set up on " + address);
    }
}

} // namespace pelorix::testing
