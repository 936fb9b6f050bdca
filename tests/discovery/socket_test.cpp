// What the socket layer sets on the sockets it opens.

#include "discovery/socket_platform.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

namespace pelorix::net {
namespace {

// Whether small writes on `socket` leave at once instead of waiting for the last one's ACK.
bool sends_small_writes_at_once(NativeSocket socket) {
#ifdef _WIN32
    BOOL on = FALSE;
    int length = sizeof on;
    return ::getsockopt(static_cast<SOCKET>(socket), IPPROTO_TCP, TCP_NODELAY,
                        reinterpret_cast<char*>(&on), &length) == 0 &&
           on != FALSE;
#else
    int on = 0;
    socklen_t length = sizeof on;
    return ::getsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, &length) == 0 && on != 0;
#endif
}

TEST(SocketLayer, StreamSocketsSendEachCommandLineWhenItIsWritten) {
    // On loopback the first line's ACK comes back at once, so a late second line cannot be
    // seen at a fake printer there: the option is read back instead.
    ASSERT_TRUE(platform::ready());
    const OwnedSocket stream(SocketHandle(platform::open(platform::Kind::Stream)));
    ASSERT_TRUE(stream);

    EXPECT_TRUE(sends_small_writes_at_once(stream.get().native()));
}

} // namespace
} // namespace pelorix::net
