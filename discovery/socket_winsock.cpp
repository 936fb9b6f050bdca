#include "discovery/socket_platform.h"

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

namespace pelorix::net::platform {

static_assert(sizeof(SOCKET) <= sizeof(NativeSocket), "a SOCKET must fit the native handle");

const NativeSocket NO_SOCKET = static_cast<NativeSocket>(INVALID_SOCKET);

namespace {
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

// Winsock counts buffer sizes in int.
int clamped_length(std::size_t size) {
    return static_cast<int>(std::min<std::size_t>(size, INT_MAX));
}
} // namespace

bool ready() {
    static const WinsockSession session;
    return session.started();
}

NativeSocket open(Kind kind) {
    return static_cast<NativeSocket>(kind == Kind::Stream
                                         ? ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)
                                         : ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP));
}

void close(NativeSocket socket) {
    ::closesocket(as_socket(socket));
}

bool set_blocking(NativeSocket socket, bool blocking) {
    u_long non_blocking = blocking ? 0 : 1;
    return ::ioctlsocket(as_socket(socket), FIONBIO, &non_blocking) == 0;
}

ConnectStart start_connect(NativeSocket socket, const std::string& ip, int port) {
    sockaddr_in endpoint{};
    endpoint.sin_family = AF_INET;
    endpoint.sin_port = htons(static_cast<u_short>(port));
    if (port < 0 || port > 65535 || ::inet_pton(AF_INET, ip.c_str(), &endpoint.sin_addr) != 1) {
        return ConnectStart::Failed;
    }
    if (::connect(as_socket(socket), reinterpret_cast<const sockaddr*>(&endpoint),
                  sizeof endpoint) == 0) {
        return ConnectStart::Connected;
    }
    return ::WSAGetLastError() == WSAEWOULDBLOCK ? ConnectStart::InProgress : ConnectStart::Failed;
}

// select rather than WSAPoll: before Windows 10 version 2004, WSAPoll never reports a
// failed connect; select reports it in the exception set.
bool await_connect(NativeSocket native, std::chrono::milliseconds limit) {
    const SOCKET socket = as_socket(native);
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

bool set_io_limit(NativeSocket socket, std::chrono::milliseconds limit) {
    // Winsock takes these limits as a DWORD of milliseconds; 0 would mean no limit at all.
    DWORD millis = static_cast<DWORD>(std::max<long long>(limit.count(), 1));
    const auto* option = reinterpret_cast<const char*>(&millis);
    return ::setsockopt(as_socket(socket), SOL_SOCKET, SO_SNDTIMEO, option, sizeof millis) == 0 &&
           ::setsockopt(as_socket(socket), SOL_SOCKET, SO_RCVTIMEO, option, sizeof millis) == 0;
}

long long send_some(NativeSocket socket, const char* bytes, std::size_t size) {
    // A peer that has gone fails the send with an error; Windows raises no signal for it.
    return ::send(as_socket(socket), bytes, clamped_length(size), 0);
}

long long receive_some(NativeSocket socket, char* buffer, std::size_t size) {
    return ::recv(as_socket(socket), buffer, clamped_length(size), 0);
}

std::optional<std::string> local_address(NativeSocket socket) {
    sockaddr_in local{};
    int length = sizeof local;
    char text[INET_ADDRSTRLEN] = {};
    if (::getsockname(as_socket(socket), reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
        ::inet_ntop(AF_INET, &local.sin_addr, text, sizeof text) == nullptr) {
        return std::nullopt;
    }
    return std::string(text);
}

} // namespace pelorix::net::platform
