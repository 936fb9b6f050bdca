#include "tests/support/stalled_listener.h"

#include <stdexcept>

namespace pelorix::testing {

// Backlog 0 leaves room for exactly one pending connection: the filler's.
StalledListener::StalledListener(const std::string& address)
    : listener(listen_tcp(address, 0, 0)), listen_port(bound_port(listener.get())),
      filler(listen_port == 0 ? OwnedSocket() : connect_tcp(address, listen_port)) {
    if (!listener.valid() || !filler.valid()) {
        throw std::runtime_error("stalled listener: cannot set up on " + address);
    }
}

} // namespace pelorix::testing
