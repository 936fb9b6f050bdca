#include "discovery/socket.h"

#include "discovery/socket_platform.h"

#include <array>
#include <cstring>

namespace pelorix::net {

void SocketCloser::operator()(SocketHandle socket) const noexcept {
    platform::close(socket.native());
}

namespace {
// Nothing and the reason when no socket can be had.
OwnedSocket open_socket(platform::Kind kind, bool& shortage) {
    if (!platform::ready()) {
        // The socket API itself is missing: this computer cannot probe at all.
        shortage = true;
        return {};
    }
    OwnedSocket socket(SocketHandle(platform::open(kind)));
    // The error is read right after the failed open, before another socket call can overwrite it.
    shortage = !socket && platform::last_error_is_shortage();
    return socket;
}

// Lets connect report a reason and return empty in one statement; `failure` may be null when the
// caller does not want the reason.
std::optional<TcpConnection> failed(ConnectFailure why, ConnectFailure* failure) {
    if (failure) {
        *failure = why;
    }
    return std::nullopt;
}
} // namespace

std::optional<TcpConnection> TcpConnection::connect(const std::string& ip, int port,
                                                    std::chrono::milliseconds limit,
                                                    ConnectFailure* failure) {
    // Fixed before the socket is opened, so the set-up steps use up part of the same limit.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool shortage = false;
    OwnedSocket socket = open_socket(platform::Kind::Stream, shortage);
    if (!socket) {
        return failed(shortage ? ConnectFailure::LocalShortage : ConnectFailure::NoAnswer, failure);
    }
    // Non-blocking for good: the connect and every later operation wait with a deadline.
    if (!platform::set_non_blocking(socket.get().native())) {
        return failed(ConnectFailure::NoAnswer, failure);
    }
    switch (platform::start_connect(socket.get().native(), ip, port)) {
    case platform::ConnectStart::Connected:
        return TcpConnection(std::move(socket));
    case platform::ConnectStart::Shortage:
        return failed(ConnectFailure::LocalShortage, failure);
    case platform::ConnectStart::Failed:
        return failed(ConnectFailure::NoAnswer, failure);
    case platform::ConnectStart::InProgress:
        break;
    }
    switch (platform::await_connect(socket.get().native(), deadline)) {
    case platform::ConnectWait::Connected:
        return TcpConnection(std::move(socket));
    case platform::ConnectWait::TimedOut:
        return failed(ConnectFailure::TimedOut, failure);
    case platform::ConnectWait::Shortage:
        return failed(ConnectFailure::LocalShortage, failure);
    case platform::ConnectWait::Failed:
        break;
    }
    return failed(ConnectFailure::NoAnswer, failure);
}

bool TcpConnection::send_all(std::string_view bytes) {
    // One deadline for the whole line, however many sends it takes.
    const auto deadline = std::chrono::steady_clock::now() + io_limit;
    while (!bytes.empty()) {
        long long sent =
            platform::send_some(owned_socket.get().native(), bytes.data(), bytes.size(), deadline);
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

std::optional<std::string> TcpConnection::receive_once(std::size_t max_bytes) {
    const auto deadline = std::chrono::steady_clock::now() + io_limit;
    std::string buffer(max_bytes, '\0');
    long long received =
        platform::receive_some(owned_socket.get().native(), buffer.data(), buffer.size(), deadline);
    if (received < 0) {
        return std::nullopt;
    }
    buffer.resize(static_cast<std::size_t>(received));
    return buffer;
}

std::optional<std::string> local_address_towards(const std::string& remote_ip, int port) {
    // Connecting a datagram socket only picks the route and the source address.
    bool shortage = false;
    OwnedSocket socket = open_socket(platform::Kind::Datagram, shortage);
    if (!socket || platform::start_connect(socket.get().native(), remote_ip, port) !=
                       platform::ConnectStart::Connected) {
        return std::nullopt;
    }
    // The address is read while the socket is still open; the owner closes it on return.
    return platform::local_address(socket.get().native());
}

std::string ipv4_text(std::uint32_t address) {
    // In network byte order the first field is the first byte in memory, on any host.
    std::array<unsigned char, 4> fields{};
    std::memcpy(fields.data(), &address, fields.size());
    return std::to_string(fields[0]) + '.' + std::to_string(fields[1]) + '.' +
           std::to_string(fields[2]) + '.' + std::to_string(fields[3]);
}

} // namespace pelorix::net
