#include "socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace pelorix::net {

namespace {
constexpr NativeSocket NO_SOCKET = -1;

// Closes on every path out of the functions below that do not hand the socket on.
class SocketGuard {
public:
    explicit SocketGuard(NativeSocket socket) : socket_(socket) {}
    SocketGuard(const SocketGuard&) = delete;
    SocketGuard& operator=(const SocketGuard&) = delete;
    ~SocketGuard() {
        if (socket_ != NO_SOCKET) {
            ::close(socket_);
        }
    }
    NativeSocket get() const { return socket_; }
    NativeSocket release() {
        NativeSocket socket = socket_;
        socket_ = NO_SOCKET;
        return socket;
    }

private:
    NativeSocket socket_;
};

std::optional<sockaddr_in> ipv4_endpoint(const std::string& ip, int port) {
    if (port < 0 || port > 65535) {
        return std::nullopt;
    }
    sockaddr_in endpoint{};
    endpoint.sin_family = AF_INET;
    endpoint.sin_port = htons(static_cast<uint16_t>(port));
    if (::inet_pton(AF_INET, ip.c_str(), &endpoint.sin_addr) != 1) {
        return std::nullopt;
    }
    return endpoint;
}

bool set_blocking(NativeSocket socket, bool blocking) {
    int flags = ::fcntl(socket, F_GETFL, 0);
    if (flags < 0) {
        return false;
    }
    flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
    return ::fcntl(socket, F_SETFL, flags) == 0;
}

timeval to_timeval(std::chrono::milliseconds limit) {
    timeval tv{};
    tv.tv_sec = static_cast<decltype(tv.tv_sec)>(limit.count() / 1000);
    tv.tv_usec = static_cast<decltype(tv.tv_usec)>((limit.count() % 1000) * 1000);
    return tv;
}

// Waits for a non-blocking connect to settle, restarting after signals without granting
// extra time.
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
} // namespace

std::optional<TcpConnection> TcpConnection::connect(const std::string& ip, int port,
                                                    std::chrono::milliseconds limit) {
    auto endpoint = ipv4_endpoint(ip, port);
    if (!endpoint) {
        return std::nullopt;
    }
    SocketGuard socket(::socket(AF_INET, SOCK_STREAM, 0));
    if (socket.get() == NO_SOCKET || !set_blocking(socket.get(), false)) {
        return std::nullopt;
    }
    int started =
        ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&*endpoint), sizeof *endpoint);
    if (started != 0 && (errno != EINPROGRESS || !await_connect(socket.get(), limit))) {
        return std::nullopt;
    }
    if (!set_blocking(socket.get(), true)) {
        return std::nullopt;
    }
    return TcpConnection(socket.release());
}

TcpConnection::TcpConnection(TcpConnection&& other) noexcept : socket_(other.socket_) {
    other.socket_ = NO_SOCKET;
}

TcpConnection& TcpConnection::operator=(TcpConnection&& other) noexcept {
    if (this != &other) {
        SocketGuard old(socket_);
        socket_ = other.socket_;
        other.socket_ = NO_SOCKET;
    }
    return *this;
}

TcpConnection::~TcpConnection() {
    SocketGuard closing(socket_);
}

bool TcpConnection::set_io_limit(std::chrono::milliseconds limit) {
    timeval tv = to_timeval(limit);
    return ::setsockopt(socket_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv) == 0 &&
           ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) == 0;
}

bool TcpConnection::send_all(std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL: a peer that has gone must fail the send, not kill the process.
        ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

std::optional<std::string> TcpConnection::receive_once(std::size_t max_bytes) {
    std::string buffer(max_bytes, '\0');
    ssize_t received;
    do {
        received = ::recv(socket_, buffer.data(), buffer.size(), 0);
    } while (received < 0 && errno == EINTR);
    if (received < 0) {
        return std::nullopt;
    }
    buffer.resize(static_cast<std::size_t>(received));
    return buffer;
}

std::optional<std::string> local_address_towards(const std::string& remote_ip, int port) {
    auto endpoint = ipv4_endpoint(remote_ip, port);
    if (!endpoint) {
        return std::nullopt;
    }
    SocketGuard socket(::socket(AF_INET, SOCK_DGRAM, 0));
    if (socket.get() == NO_SOCKET ||
        ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&*endpoint), sizeof *endpoint) !=
            0) {
        return std::nullopt;
    }
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (::getsockname(socket.get(), reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        return std::nullopt;
    }
    char text[INET_ADDRSTRLEN] = {};
    if (::inet_ntop(AF_INET, &local.sin_addr, text, sizeof text) == nullptr) {
        return std::nullopt;
    }
    return std::string(text);
}

} // namespace pelorix::net
