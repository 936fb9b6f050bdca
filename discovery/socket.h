#pragma once

// The socket layer: everything else in discovery uses only what is declared here. The few
// calls that differ between platforms sit behind socket_platform.h.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pelorix::net {

#ifdef _WIN32
using NativeSocket = unsigned long long; // holds a SOCKET
#else
using NativeSocket = int;
#endif
// -1 on POSIX, INVALID_SOCKET (all bits set) on Windows.
inline constexpr NativeSocket NO_SOCKET = static_cast<NativeSocket>(-1);

// A socket handle that std::unique_ptr can own: the null value is NO_SOCKET.
class SocketHandle {
public:
    SocketHandle() = default;
    SocketHandle(std::nullptr_t) {}
    explicit SocketHandle(NativeSocket socket) : native_socket(socket) {}

    NativeSocket native() const { return native_socket; }
    explicit operator bool() const { return native_socket != NO_SOCKET; }
    friend bool operator==(SocketHandle, SocketHandle) = default;

private:
    NativeSocket native_socket = NO_SOCKET;
};

struct SocketCloser {
    using pointer = SocketHandle;
    void operator()(SocketHandle socket) const noexcept;
};

// Owns one socket: closed when it goes, handed on by moving.
using OwnedSocket = std::unique_ptr<SocketHandle, SocketCloser>;

// How a connect attempt ended when it did not connect.
enum class ConnectFailure {
    NoAnswer,      // refused, unreachable, malformed address or port
    TimedOut,      // nothing came back within the limit
    LocalShortage, // this computer had no socket or buffer to spare: not the host's doing
};

// A connected TCP stream. Owns its socket: closed when the object goes.
class TcpConnection {
public:
    // Connects to ip:port, giving up after `limit`; on failure says why through `failure`.
    static std::optional<TcpConnection> connect(const std::string& ip, int port,
                                                std::chrono::milliseconds limit,
                                                ConnectFailure* failure = nullptr);

    // Limit for each later operation: one whole send_all, one receive_once.
    void set_io_limit(std::chrono::milliseconds limit) { io_limit = limit; }
    // Sends every byte; false on failure or when the limit runs out first.
    bool send_all(std::string_view bytes);
    // One receive of at most `max_bytes`; nothing on failure or time-out, empty text when
    // the peer has closed.
    std::optional<std::string> receive_once(std::size_t max_bytes);

private:
    explicit TcpConnection(OwnedSocket socket) : owned_socket(std::move(socket)) {}

    OwnedSocket owned_socket;
    std::chrono::milliseconds io_limit{0};
};

// The address this computer would send from to reach `remote_ip` (UDP connect: no
// datagram leaves). Nothing when there is no route or no network.
std::optional<std::string> local_address_towards(const std::string& remote_ip, int port);

// The dotted text of an IPv4 address held as the system holds it (sockaddr_in's s_addr:
// network byte order).
std::string ipv4_text(std::uint32_t address);

} // namespace pelorix::net
