#include "discovery/socket_platform.h"

#include <algorithm>
#include <climits>
#include <winsock2.h>
#include <ws2tcpip.h>

namespace pelorix::net::platform {

static_assert(sizeof(SOCKET) <= sizeof(NativeSocket), "a SOCKET must fit the native handle");
// Lets open() hand on a failed result with a plain cast: INVALID_SOCKET becomes the value the
// owner treats as empty.
static_assert(static_cast<NativeSocket>(INVALID_SOCKET) == NO_SOCKET);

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
        winsock_started = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }
    WinsockSession(const WinsockSession&) = delete;
    WinsockSession& operator=(const WinsockSession&) = delete;
    ~WinsockSession() {
        if (winsock_started) {
            ::WSACleanup();
        }
    }
    bool started() const { return winsock_started; }

private:
    bool winsock_started = false;
};

// Winsock counts buffer sizes in int.
int clamped_length(std::size_t size) {
    // A larger buffer is cut to INT_MAX, which makes the call a partial one; a sender that loops
    // over the remainder still gets everything out.
    return static_cast<int>(std::min<std::size_t>(size, INT_MAX));
}

timeval time_left(Deadline deadline) {
    auto left =
        std::chrono::ceil<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
    timeval wait{};
    // A deadline already past leaves the wait at zero, so select returns at once. Otherwise the
    // time is split: 1.25 s left gives 1 second and 250000 microseconds.
    if (left.count() > 0) {
        wait.tv_sec = static_cast<long>(left.count() / 1000000);
        wait.tv_usec = static_cast<long>(left.count() % 1000000);
    }
    return wait;
}

// select rather than WSAPoll: before Windows 10 version 2004, WSAPoll never reports a
// failed connect; select reports it in the exception set. Windows has no signals to
// interrupt the wait.
enum class Readiness { Ready, Failed, TimedOut };
Readiness wait_until(SOCKET socket, bool for_writing, Deadline deadline) {
    if (std::chrono::steady_clock::now() >= deadline) {
        return Readiness::TimedOut;
    }
    // Built afresh on each call, because select overwrites the sets with the sockets that turned
    // out ready.
    fd_set wanted;
    fd_set failed;
    FD_ZERO(&wanted);
    FD_ZERO(&failed);
    FD_SET(socket, &wanted);
    FD_SET(socket, &failed);
    timeval wait = time_left(deadline);
    // The first argument is ignored by Winsock.
    int ready = for_writing ? ::select(0, nullptr, &wanted, &failed, &wait)
                            : ::select(0, &wanted, nullptr, &failed, &wait);
    if (ready == 0) {
        return Readiness::TimedOut;
    }
    // The exception set is looked at before success is assumed, so a socket found in both sets
    // counts as failed.
    return ready < 0 || FD_ISSET(socket, &failed) ? Readiness::Failed : Readiness::Ready;
}
} // namespace

bool ready() {
    // A local static is initialised once even when several threads arrive together; the others
    // wait for it. A failed start is remembered as well, and later calls keep returning false.
    static const WinsockSession session;
    return session.started();
}

NativeSocket open(Kind kind) {
    if (kind == Kind::Datagram) {
        return static_cast<NativeSocket>(::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP));
    }
    const SOCKET socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (socket != INVALID_SOCKET) {
        // Without it the second command line waits for the first one's ACK, a whole round
        // trip. A socket that keeps the delay still probes, only slower on a slow link.
        const BOOL on = TRUE;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on),
                     sizeof on);
    }
    return static_cast<NativeSocket>(socket);
}

bool is_shortage(int error_code) {
    return error_code == WSAEMFILE || error_code == WSAENOBUFS;
}

bool last_error_is_shortage() {
    return is_shortage(::WSAGetLastError());
}

void close(NativeSocket socket) {
    ::closesocket(as_socket(socket));
}

bool set_non_blocking(NativeSocket socket) {
    u_long non_blocking = 1;
    return ::ioctlsocket(as_socket(socket), FIONBIO, &non_blocking) == 0;
}

ConnectStart start_connect(NativeSocket socket, const std::string& ip, int port) {
    sockaddr_in endpoint{};
    endpoint.sin_family = AF_INET;
    endpoint.sin_port = htons(static_cast<u_short>(port));
    // Checks the port as passed in, since the cast above would wrap 70000 to 4464. The endpoint is
    // not used unless both port and address are valid.
    if (port < 0 || port > 65535 || ::inet_pton(AF_INET, ip.c_str(), &endpoint.sin_addr) != 1) {
        return ConnectStart::Failed;
    }
    if (::connect(as_socket(socket), reinterpret_cast<const sockaddr*>(&endpoint),
                  sizeof endpoint) == 0) {
        return ConnectStart::Connected;
    }
    // Saved at once, because two decisions below depend on it and a later Winsock call could
    // replace it.
    const int error = ::WSAGetLastError();
    // On a non-blocking socket this is the normal answer: the connect carries on and await_connect
    // collects the result.
    if (error == WSAEWOULDBLOCK) {
        return ConnectStart::InProgress;
    }
    return is_shortage(error) ? ConnectStart::Shortage : ConnectStart::Failed;
}

ConnectWait await_connect(NativeSocket native, Deadline deadline) {
    const SOCKET socket = as_socket(native);
    const Readiness readiness = wait_until(socket, true, deadline);
    if (readiness == Readiness::TimedOut) {
        return ConnectWait::TimedOut;
    }
    // Reached for a failed wait as well as a ready one, as SO_ERROR is what separates a local
    // shortage from a refusal by the host.
    int error = 0;
    int length = sizeof error;
    if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0) {
        return ConnectWait::Failed;
    }
    // Both signs must agree. If select reported failure but the error reads 0, the result is
    // Failed, because 0 is not a shortage code.
    if (readiness == Readiness::Ready && error == 0) {
        return ConnectWait::Connected;
    }
    return is_shortage(error) ? ConnectWait::Shortage : ConnectWait::Failed;
}

long long send_some(NativeSocket native, const char* bytes, std::size_t size, Deadline deadline) {
    const SOCKET socket = as_socket(native);
    while (wait_until(socket, true, deadline) == Readiness::Ready) {
        // A peer that has gone fails the send with an error; Windows raises no signal for it.
        int sent = ::send(socket, bytes, clamped_length(size), 0);
        // WSAEWOULDBLOCK means the socket was not ready after all, so the loop waits again for the
        // time left. Any other error returns -1 directly.
        if (sent >= 0 || ::WSAGetLastError() != WSAEWOULDBLOCK) {
            return sent;
        }
    }
    return -1;
}

long long receive_some(NativeSocket native, char* buffer, std::size_t size, Deadline deadline) {
    const SOCKET socket = as_socket(native);
    // A time-out and a failed wait both end the loop and give the same -1.
    while (wait_until(socket, false, deadline) == Readiness::Ready) {
        int received = ::recv(socket, buffer, clamped_length(size), 0);
        // Zero is passed on as a valid result: the peer has closed the stream.
        if (received >= 0 || ::WSAGetLastError() != WSAEWOULDBLOCK) {
            return received;
        }
    }
    return -1;
}

std::optional<std::string> local_address(NativeSocket socket) {
    sockaddr_in local{};
    int length = sizeof local;
    if (::getsockname(as_socket(socket), reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        return std::nullopt;
    }
    // The address goes over in network byte order, unconverted, as ipv4_text expects.
    return ipv4_text(local.sin_addr.s_addr);
}

} // namespace pelorix::net::platform
