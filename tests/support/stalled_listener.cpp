#include "stalled_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace pelorix::testing {

StalledListener::StalledListener(const std::string& address) {
    sockaddr_in endpoint{};
    endpoint.sin_family = AF_INET;
    socklen_t length = sizeof endpoint;
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    filler_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Backlog 0 leaves room for exactly one pending connection: the filler's.
    bool ready = listener_ >= 0 && filler_ >= 0 &&
                 ::inet_pton(AF_INET, address.c_str(), &endpoint.sin_addr) == 1 &&
                 ::bind(listener_, reinterpret_cast<sockaddr*>(&endpoint), sizeof endpoint) == 0 &&
                 ::listen(listener_, 0) == 0 &&
                 ::getsockname(listener_, reinterpret_cast<sockaddr*>(&endpoint), &length) == 0 &&
                 ::connect(filler_, reinterpret_cast<sockaddr*>(&endpoint), sizeof endpoint) == 0;
    if (!ready) {
        close_all();
        throw std::runtime_error("stalled listener: cannot set up on " + address);
    }
    port_ = ntohs(endpoint.sin_port);
}

StalledListener::~StalledListener() {
    close_all();
}

void StalledListener::close_all() {
    if (filler_ >= 0) {
        ::close(filler_);
    }
    if (listener_ >= 0) {
        ::close(listener_);
    }
}

} // namespace pelorix::testing
