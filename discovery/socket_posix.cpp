#include "discovery/socket_platform.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace pelorix::net::platform {

const NativeSocket NO_SOCKET = -1;

bool ready() {
    return true;
}

NativeSocket open(Kind kind) {
    return ::socket(AF_INET, kind == Kind::Stream ? SOCK_STREAM : SOCK_DGRAM, 0);
}

void close(NativeSocket socket) {
    ::close(socket);
}

bool set_blocking(NativeSocket socket, bool blocking) {
    int flags = ::fcntl(socket, F_GETFL, 0);
    if (flags < 0) {
        return false;
    }
    flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
    return ::fcntl(socket, F_SETFL, flags) == 0;
}

ConnectStart start_connect(NativeSocket socket, const std::string& ip, int port) {
    sockaddr_in endpoint{};
    endpoint.sin_family = AF_INET;
    endpoint.sin_port = htons(static_cast<uint16_t>(port));
    if (port < 0 || port > 65535 || ::inet_pton(AF_INET, ip.c_str(), &endpoint.sin_addr) != 1) {
        return ConnectStart::Failed;
    }
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint) == 0) {
        return ConnectStart::Connected;
    }
    return errno == EINPROGRESS ? ConnectStart::InProgress : ConnectStart::Failed;
}

// Restarts after signals without granting extra time.
bool await_connect(NativeSocket socket, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() < 0) {
            return false;
        }
        pollfd entry{socket, POLLOUT, 0};
        int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return false;
        }
        int error = 0;
        socklen_t length = sizeof error;
        return ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
}

bool set_io_limit(NativeSocket socket, std::chrono::milliseconds limit) {
    timeval tv{};
    tv.tv_sec = static_cast<decltype(tv.tv_sec)>(limit.count() / 1000);
    tv.tv_usec = static_cast<decltype(tv.tv_usec)>((limit.count() % 1000) * 1000);
    return ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv) == 0 &&
           ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) == 0;
}

long long send_some(NativeSocket socket, const char* bytes, std::size_t size) {
    ssize_t sent;
    do {
        // MSG_NOSIGNAL: a peer that has gone must fail the send, not kill the process.
        sent = ::send(socket, bytes, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
}

long long receive_some(NativeSocket socket, char* buffer, std::size_t size) {
    ssize_t received;
    do {
        received = ::recv(socket, buffer, size, 0);
    } while (received < 0 && errno == EINTR);
    return received;
}

std::optional<std::string> local_address(NativeSocket socket) {
    sockaddr_in local{};
    socklen_t length = sizeof local;
    char text[INET_ADDRSTRLEN] = {};
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
        ::inet_ntop(AF_INET, &local.sin_addr, text, sizeof text) == nullptr) {
        return std::nullopt;
    }
    return std::string(text);
}

} // namespace pelorix::net::platform
