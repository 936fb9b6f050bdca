#include "discovery/socket.h"

#include "discovery/socket_platform.h"

namespace pelorix::net {

namespace {
// Closes on every path out of the functions below that do not hand the socket on.
class SocketGuard {
public:
    explicit SocketGuard(NativeSocket socket) : socket_(socket) {}
    SocketGuard(const SocketGuard&) = delete;
    SocketGuard& operator=(const SocketGuard&) = delete;
    ~SocketGuard() {
        if (valid()) {
            platform::close(socket_);
        }
    }
    NativeSocket get() const { return socket_; }
    bool valid() const { return socket_ != platform::NO_SOCKET; }
    NativeSocket release() {
        NativeSocket socket = socket_;
        socket_ = platform::NO_SOCKET;
        return socket;
    }

private:
    NativeSocket socket_;
};

SocketGuard open_socket(platform::Kind kind) {
    return SocketGuard(platform::ready() ? platform::open(kind) : platform::NO_SOCKET);
}
} // namespace

std::optional<TcpConnection> TcpConnection::connect(const std::string& ip, int port,
                                                    std::chrono::milliseconds limit) {
    SocketGuard socket = open_socket(platform::Kind::Stream);
    // Non-blocking only while connecting, so that the connect has its own limit.
    if (!socket.valid() || !platform::set_blocking(socket.get(), false)) {
        return std::nullopt;
    }
    switch (platform::start_connect(socket.get(), ip, port)) {
    case platform::ConnectStart::Connected:
        break;
    case platform::ConnectStart::InProgress:
        if (!platform::await_connect(socket.get(), limit)) {
            return std::nullopt;
        }
        break;
    case platform::ConnectStart::Failed:
        return std::nullopt;
    }
    if (!platform::set_blocking(socket.get(), true)) {
        return std::nullopt;
    }
    return TcpConnection(socket.release());
}

TcpConnection::TcpConnection(TcpConnection&& other) noexcept : socket_(other.socket_) {
    other.socket_ = platform::NO_SOCKET;
}

TcpConnection& TcpConnection::operator=(TcpConnection&& other) noexcept {
    if (this != &other) {
        SocketGuard old(socket_);
        socket_ = other.socket_;
        other.socket_ = platform::NO_SOCKET;
    }
    return *this;
}

TcpConnection::~TcpConnection() {
    SocketGuard closing(socket_);
}

bool TcpConnection::set_io_limit(std::chrono::milliseconds limit) {
    return platform::set_io_limit(socket_, limit);
}

bool TcpConnection::send_all(std::string_view bytes) {
    while (!bytes.empty()) {
        long long sent = platform::send_some(socket_, bytes.data(), bytes.size());
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

std::optional<std::string> TcpConnection::receive_once(std::size_t max_bytes) {
    std::string buffer(max_bytes, '\0');
    long long received = platform::receive_some(socket_, buffer.data(), buffer.size());
    if (received < 0) {
        return std::nullopt;
    }
    buffer.resize(static_cast<std::size_t>(received));
    return buffer;
}

std::optional<std::string> local_address_towards(const std::string& remote_ip, int port) {
    // Connecting a datagram socket only picks the route and the source address.
    SocketGuard socket = open_socket(platform::Kind::Datagram);
    if (!socket.valid() || platform::start_connect(socket.get(), remote_ip, port) !=
                               platform::ConnectStart::Connected) {
        return std::nullopt;
    }
    return platform::local_address(socket.get());
}

} // namespace pelorix::net
