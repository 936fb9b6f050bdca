#pragma once

// The few socket calls the test doubles make, written once for POSIX and once for Winsock,
// so that the same doubles serve the Linux and the Windows builds of the tests.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace pelorix::testing {

#ifdef _WIN32
using Socket = unsigned long long; // holds a SOCKET
#else
using Socket = int;
#endif
inline constexpr Socket NO_SOCKET = static_cast<Socket>(-1);

// A socket as std::unique_ptr can own it: NO_SOCKET is its null value.
struct SocketHandle {
    SocketHandle() = default;
    SocketHandle(std::nullptr_t) {}
    explicit SocketHandle(Socket s) : socket(s) {}
    explicit operator bool() const { return socket != NO_SOCKET; }
    friend bool operator==(SocketHandle, SocketHandle) = default;

    Socket socket = NO_SOCKET;
};

struct SocketCloser {
    using pointer = SocketHandle;
    void operator()(SocketHandle handle) const noexcept;
};

// Owns one socket and closes it when it goes; moves, never copies.
class OwnedSocket {
public:
    OwnedSocket() = default;
    explicit OwnedSocket(Socket socket) : handle(SocketHandle(socket)) {}

    Socket get() const { return handle.get().socket; }
    bool valid() const { return static_cast<bool>(handle); }

private:
    std::unique_ptr<SocketHandle, SocketCloser> handle;
};

// A TCP socket listening on address:port (port 0: a free one); invalid when that fails.
OwnedSocket listen_tcp(const std::string& address, int port, int backlog);
// The port a socket is bound to, 0 when it cannot be learned.
int bound_port(Socket socket);
// A new TCP socket connected to address:port in blocking mode; invalid when that fails.
OwnedSocket connect_tcp(const std::string& address, int port);
// The next pending connection of a listener; invalid when there is none.
OwnedSocket accept_connection(Socket listener);

// True when a receive would not block (data, end of stream or an error), within `limit`.
bool wait_readable(Socket socket, std::chrono::milliseconds limit);
// One send or receive; the byte count, or 0 or less when the peer has gone or on failure.
long long send_some(Socket socket, std::string_view bytes);
long long receive_some(Socket socket, char* buffer, std::size_t size);
// Makes the close abortive: the peer sees a reset instead of an orderly end.
void reset_on_close(Socket socket);

} // namespace pelorix::testing
