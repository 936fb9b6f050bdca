#include "socket.h"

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

namespace pelorix::net {

static_assert(sizeof(SOCKET) <= sizeof(NativeSocket), "a SOCKET must fit the native handle");

namespace {
constexpr NativeSocket NO_SOCKET = static_cast<NativeSocket>(INVALID_SOCKET);

SOCKET as_socket(NativeSocket socket) {
    return static_cast<SOCKET>(socket);
}

// Winsock must be started before the first socket call of the process; the guard starts it
// on first use, from whichever thread gets there first, and stops it at exit.
class WinsockSession {
public:
    WinsockSession() {
        WSADATA data{};
        started_ = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }
    WinsockSession(const WinsockSession&) = delete;
    WinsockSession& operator=(const WinsockSession&) = delete;
    ~WinsockSession() {
        if (started_) {
            ::WSACleanup();
        }
    }
    bool started() const { return started_; }

private:
    bool started_ = false;
};

bool winsock_ready() {
    static const WinsockSession session;
    return session.started();
}

// Closes on every path out of the functions below that do not hand the socket on.
class SocketGuard {
public:
    explicit SocketGuard(NativeSocket socket) : socket_(socket) {}
    SocketGuard(const SocketGuard&) = delete;
    SocketGuard& operator=(const SocketGuard&) = delete;
    ~SocketGuard() {
        if (socket_ != NO_SOCKET) {
            ::closesocket(as_socket(socket_));
        }
    }
    SOCKET get() const { return as_socket(socket_); }
    bool valid() const { return socket_ != NO_SOCKET; }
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
    endpoint.sin_port = htons(static_cast<u_short>(port));
    if (::inet_pton(AF_INET, ip.c_str(), &endpoint.sin_addr) != 1) {
        return std::nullopt;
    }
    return endpoint;
}

bool set_blocking(SOCKET socket, bool blocking) {
    u_long non_blocking = blocking ? 0 : 1;
    return ::ioctlsocket(socket, FIONBIO, &non_blocking) == 0;
}

// select rather than WSAPoll: before Windows 10 version 2004, WSAPoll never reports a
// failed connect; select reports it in the exception set.
bool await_connect(SOCKET socket, std::chrono::milliseconds limit) {
    fd_set writable;
    fd_set failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(socket, &writable);
    FD_SET(socket, &failed);
    timeval wait{};
    wait.tv_sec = static_cast<long>(limit.count() / 1000);
    wait.tv_usec = static_cast<long>((limit.count() % 1000) * 1000);
    // The first argument is ignored by Winsock.
    if (::select(0, nullptr, &writable, &failed, &wait) <= 0 || FD_ISSET(socket, &failed)) {
        return false;
    }
    int error = 0;
    int length = sizeof error;
    return ::getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) ==
               0 &&
           error == 0;
}

// Winsock counts buffer sizes in int.
int clamped_length(std::size_t size) {
    return static_cast<int>(std::min<std::size_t>(size, INT_MAX));
}
} // namespace

std::optional<TcpConnection> TcpConnection::connect(const std::string& ip, int port,
                                                    std::chrono::milliseconds limit) {
    auto endpoint = ipv4_endpoint(ip, port);
    if (!endpoint || !winsock_ready()) {
        return std::nullopt;
    }
    SocketGuard socket(static_cast<NativeSocket>(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)));
    if (!socket.valid() || !set_blocking(socket.get(), false)) {
        return std::nullopt;
    }
    int started =
        ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&*endpoint), sizeof *endpoint);
    if (started != 0 &&
        (::WSAGetLastError() != WSAEWOULDBLOCK || !await_connect(socket.get(), limit))) {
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
    // Winsock takes these limits as a DWORD of milliseconds; 0 would mean no limit at all.
    DWORD millis = static_cast<DWORD>(std::max<long long>(limit.count(), 1));
    const auto* option = reinterpret_cast<const char*>(&millis);
    return ::setsockopt(as_socket(socket_), SOL_SOCKET, SO_SNDTIMEO, option, sizeof millis) == 0 &&
           ::setsockopt(as_socket(socket_), SOL_SOCKET, SO_RCVTIMEO, option, sizeof millis) == 0;
}

bool TcpConnection::send_all(std::string_view bytes) {
    // A peer that has gone fails the send with an error; Windows raises no signal for it.
    while (!bytes.empty()) {
        int sent = ::send(as_socket(socket_), bytes.data(), clamped_length(bytes.size()), 0);
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

std::optional<std::string> TcpConnection::receive_once(std::size_t max_bytes) {
    std::string buffer(max_bytes, '\0');
    int received = ::recv(as_socket(socket_), buffer.data(), clamped_length(buffer.size()), 0);
    if (received < 0) {
        return std::nullopt;
    }
    buffer.resize(static_cast<std::size_t>(received));
    return buffer;
}

std::optional<std::string> local_address_towards(const std::string& remote_ip, int port) {
    auto endpoint = ipv4_endpoint(remote_ip, port);
    if (!endpoint || !winsock_ready()) {
        return std::nullopt;
    }
    SocketGuard socket(static_cast<NativeSocket>(::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP)));
    if (!socket.valid() || ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&*endpoint),
                                     sizeof *endpoint) != 0) {
        return std::nullopt;
    }
    sockaddr_in local{};
    int length = sizeof local;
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
