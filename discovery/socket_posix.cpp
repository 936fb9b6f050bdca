#include "discovery/socket_platform.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pelorix::net::platform {

namespace {
// Waits until `socket` is ready for `events` or `deadline` passes. A signal only restarts
// the wait for the time that is left.
bool wait_until(NativeSocket socket, short events, Deadline deadline) {
    for (;;) {
        // Rounded up to whole milliseconds: with 0.3 ms left, poll waits 1 ms instead of being
        // called with 0 and spinning or giving up early.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline -
                                                                 std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd entry{socket, events, 0};
        int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        // Poll also counts error and hang-up conditions as ready, so a positive result does not
        // promise success; the caller's next call on the socket brings the real outcome.
        return ready > 0;
    }
}

// True when the last call failed for a passing reason, so waiting again makes sense. Meaningful
// only directly after a call that returned -1.
bool would_block() {
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}
} // namespace

bool ready() {
    return true;
}

NativeSocket open(Kind kind) {
    if (kind == Kind::Datagram) {
        return ::socket(AF_INET, SOCK_DGRAM, 0);
    }
    const NativeSocket socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket != NO_SOCKET) {
        // Without it the second command line waits for the first one's ACK, a whole round
        // trip. A socket that keeps the delay still probes, only slower on a slow link.
        const int on = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    return socket;
}

bool is_shortage(int error_code) {
    return error_code == EMFILE || error_code == ENFILE || error_code == ENOBUFS ||
           error_code == ENOMEM;
}

bool last_error_is_shortage() {
    return is_shortage(errno);
}

void close(NativeSocket socket) {
    ::close(socket);
}

bool set_non_blocking(NativeSocket socket) {
    // The existing flags are read first and kept, since F_SETFL replaces the whole set.
    int flags = ::fcntl(socket, F_GETFL, 0);
    return flags >= 0 && ::fcntl(socket, F_SETFL, flags | O_NONBLOCK) == 0;
}

ConnectStart start_connect(NativeSocket socket, const std::string& ip, int port) {
    sockaddr_in endpoint{};
    endpoint.sin_family = AF_INET;
    endpoint.sin_port = htons(static_cast<uint16_t>(port));
    // The cast above wraps a port out of range (70000 would become 4464), so the original value is
    // checked here, before the endpoint is used. inet_pton returns 1 only for a well-formed dotted
    // address; host names are not resolved.
    if (port < 0 || port > 65535 || ::inet_pton(AF_INET, ip.c_str(), &endpoint.sin_addr) != 1) {
        return ConnectStart::Failed;
    }
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint) == 0) {
        return ConnectStart::Connected;
    }
    if (errno == EINPROGRESS || errno == EINTR) {
        return ConnectStart::InProgress; // after EINTR the connect goes on by itself
    }
    return is_shortage(errno) ? ConnectStart::Shortage : ConnectStart::Failed;
}

ConnectWait await_connect(NativeSocket socket, Deadline deadline) {
    if (!wait_until(socket, POLLOUT, deadline)) {
        return ConnectWait::TimedOut;
    }
    int error = 0;
    socklen_t length = sizeof error;
    // Becoming writable says only that the attempt ended. SO_ERROR tells how: 0 for connected,
    // otherwise the error code the connect finished with.
    if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
        return ConnectWait::Failed;
    }
    if (error == 0) {
        return ConnectWait::Connected;
    }
    return is_shortage(error) ? ConnectWait::Shortage : ConnectWait::Failed;
}

long long send_some(NativeSocket socket, const char* bytes, std::size_t size, Deadline deadline) {
    while (wait_until(socket, POLLOUT, deadline)) {
        // MSG_NOSIGNAL: a peer that has gone must fail the send, not kill the process.
        ssize_t sent = ::send(socket, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        // Readiness can be gone by the time of the call; then the loop waits again under the same
        // deadline. A partial count is returned as it is, and the caller sends the rest.
        if (sent >= 0 || !would_block()) {
            return sent;
        }
    }
    return -1;
}

long long receive_some(NativeSocket socket, char* buffer, std::size_t size, Deadline deadline) {
    while (wait_until(socket, POLLIN, deadline)) {
        ssize_t received = ::recv(socket, buffer, size, MSG_DONTWAIT);
        // Zero is a result, not a retry: on a stream it means the peer has closed.
        if (received >= 0 || !would_block()) {
            return received;
        }
    }
    return -1;
}

std::optional<std::string> local_address(NativeSocket socket) {
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        return std::nullopt;
    }
    return ipv4_text(local.sin_addr.s_addr);
}

} // namespace pelorix::net::platform
