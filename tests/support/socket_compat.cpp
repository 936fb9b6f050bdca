#include "tests/support/socket_compat.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <algorithm>
#include <climits>
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <optional>

namespace pelorix::testing {

#ifdef _WIN32
namespace {
using NativeSocket = SOCKET;
constexpr NativeSocket NATIVE_NONE = INVALID_SOCKET;
using AddressLength = int;

static_assert(sizeof(SOCKET) <= sizeof(Socket), "a SOCKET must fit the handle");

// Winsock must be started before the first socket call; the doubles may well come first.
class WinsockSession {
public:
    WinsockSession() {
        WSADATA data{};
        winsock_started = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }
    WinsockSession(const WinsockSession&) = delete;
    WinsockSession& operator=(const WinsockSession&) = delete;
    ~WinsockSession() {
        if (winsock_started) {
            ::WSACleanup();
        }
    }

private:
    bool winsock_started = false;
};

void start_sockets() {
    static const WinsockSession session;
}

void close_native(Socket socket) {
    ::closesocket(static_cast<NativeSocket>(socket));
}

int poll_native(pollfd* entry, std::chrono::milliseconds limit) {
    return ::WSAPoll(entry, 1, static_cast<int>(limit.count()));
}

} // namespace

// Winsock counts buffer sizes in int and raises no signal when the peer has gone.
long long send_some(Socket socket, std::string_view bytes) {
    return ::send(static_cast<NativeSocket>(socket), bytes.data(),
                  static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX)), 0);
}

long long receive_some(Socket socket, char* buffer, std::size_t size) {
    return ::recv(static_cast<NativeSocket>(socket), buffer,
                  static_cast<int>(std::min<std::size_t>(size, INT_MAX)), 0);
}
#else
namespace {
using NativeSocket = int;
constexpr NativeSocket NATIVE_NONE = -1;
using AddressLength = socklen_t;

void start_sockets() {}

void close_native(Socket socket) {
    ::close(socket);
}

int poll_native(pollfd* entry, std::chrono::milliseconds limit) {
    return ::poll(entry, 1, static_cast<int>(limit.count()));
}

} // namespace

long long send_some(Socket socket, std::string_view bytes) {
    ssize_t sent;
    do {
        // MSG_NOSIGNAL: a client that has gone must fail the send, not kill the test.
        sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
}

long long receive_some(Socket socket, char* buffer, std::size_t size) {
    ssize_t received;
    do {
        received = ::recv(socket, buffer, size, 0);
    } while (received < 0 && errno == EINTR);
    return received;
}
#endif

namespace {
NativeSocket native(Socket socket) {
    return static_cast<NativeSocket>(socket);
}

OwnedSocket own(NativeSocket socket) {
    return OwnedSocket(socket == NATIVE_NONE ? NO_SOCKET : static_cast<Socket>(socket));
}

template <typename Value> void set_option(Socket socket, int level, int name, const Value& value) {
    // Winsock takes the value as const char*, POSIX as const void*: both accept this.
    ::setsockopt(native(socket), level, name, reinterpret_cast<const char*>(&value), sizeof value);
}

std::optional<sockaddr_in> ipv4_endpoint(const std::string& address, int port) {
    sockaddr_in endpoint{};
    endpoint.sin_family = AF_INET;
    endpoint.sin_port = htons(static_cast<unsigned short>(port));
    if (::inet_pton(AF_INET, address.c_str(), &endpoint.sin_addr) != 1) {
        return std::nullopt;
    }
    return endpoint;
}

OwnedSocket open_tcp() {
    start_sockets();
    return own(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
}
} // namespace

void SocketCloser::operator()(SocketHandle handle) const noexcept {
    close_native(handle.socket);
}

OwnedSocket listen_tcp(const std::string& address, int port, int backlog) {
    auto endpoint = ipv4_endpoint(address, port);
    OwnedSocket listener = open_tcp();
    if (!endpoint || !listener.valid()) {
        return {};
    }
    // The sweep tests bind the same address:port again and again while earlier connections
    // still linger in TIME_WAIT.
    int on = 1;
    set_option(listener.get(), SOL_SOCKET, SO_REUSEADDR, on);
    if (::bind(native(listener.get()), reinterpret_cast<const sockaddr*>(&*endpoint),
               sizeof *endpoint) != 0 ||
        ::listen(native(listener.get()), backlog) != 0) {
        return {};
    }
    return listener;
}

int bound_port(Socket socket) {
    sockaddr_in endpoint{};
    AddressLength length = sizeof endpoint;
    if (::getsockname(native(socket), reinterpret_cast<sockaddr*>(&endpoint), &length) != 0) {
        return 0;
    }
    return ntohs(endpoint.sin_port);
}

OwnedSocket connect_tcp(const std::string& address, int port) {
    auto endpoint = ipv4_endpoint(address, port);
    OwnedSocket socket = open_tcp();
    if (!endpoint || !socket.valid() ||
        ::connect(native(socket.get()), reinterpret_cast<const sockaddr*>(&*endpoint),
                  sizeof *endpoint) != 0) {
        return {};
    }
    return socket;
}

OwnedSocket accept_connection(Socket listener) {
    return own(::accept(native(listener), nullptr, nullptr));
}

bool wait_readable(Socket socket, std::chrono::milliseconds limit) {
    pollfd entry{};
    entry.fd = native(socket);
    entry.events = POLLIN;
    return poll_native(&entry, limit) > 0 && (entry.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

void reset_on_close(Socket socket) {
    linger abort_close{};
    abort_close.l_onoff = 1;
    abort_close.l_linger = 0;
    set_option(socket, SOL_SOCKET, SO_LINGER, abort_close);
}

} // namespace pelorix::testing
