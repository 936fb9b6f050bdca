#pragma once

// The socket layer: everything else in discovery uses only what is declared here. The few
// calls that differ between platforms sit behind socket_platform.h.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace pelorix::net {

#ifdef _WIN32
using NativeSocket = unsigned long long;
#else
using NativeSocket = int;
#endif

// A connected TCP stream. Owns its socket: closed when the object goes.
class TcpConnection {
public:
    // Connects to ip:port, giving up after `limit`. Nothing on refusal, unreachable host,
    // time-out or a malformed address.
    static std::optional<TcpConnection> connect(const std::string& ip, int port,
                                                std::chrono::milliseconds limit);

    TcpConnection(TcpConnection&& other) noexcept;
    TcpConnection& operator=(TcpConnection&& other) noexcept;
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;
    ~TcpConnection();

    // Limit for each later send and receive.
    bool set_io_limit(std::chrono::milliseconds limit);
    // Sends every byte; false on failure or when the limit runs out.
    bool send_all(std::string_view bytes);
    // One receive of at most `max_bytes`; nothing on failure or time-out, empty text when
    // the peer has closed.
    std::optional<std::string> receive_once(std::size_t max_bytes);

private:
    explicit TcpConnection(NativeSocket socket) : socket_(socket) {}
    NativeSocket socket_;
};

// The address this computer would send from to reach `remote_ip` (UDP connect: no
// datagram leaves). Nothing when there is no route or no network.
std::optional<std::string> local_address_towards(const std::string& remote_ip, int port);

} // namespace pelorix::net
