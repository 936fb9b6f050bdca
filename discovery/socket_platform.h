#pragma once

// The few calls that differ between the platforms' socket APIs, one implementation per
// platform (socket_posix.cpp, socket_winsock.cpp). socket.cpp builds everything else from
// them. Internal to the socket layer.

#include "discovery/socket.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace pelorix::net::platform {

extern const NativeSocket NO_SOCKET;

enum class Kind { Stream, Datagram };
enum class ConnectStart { Connected, InProgress, Failed };

// False when the socket API cannot be used at all.
bool ready();
NativeSocket open(Kind kind);
void close(NativeSocket socket);
bool set_blocking(NativeSocket socket, bool blocking);
// Starts connecting to ip:port; Failed also for a malformed address or port.
ConnectStart start_connect(NativeSocket socket, const std::string& ip, int port);
// Waits up to `limit` for a started connect to succeed.
bool await_connect(NativeSocket socket, std::chrono::milliseconds limit);
bool set_io_limit(NativeSocket socket, std::chrono::milliseconds limit);
// One send or receive, restarted after signals; the count of bytes, or -1 on failure.
long long send_some(NativeSocket socket, const char* bytes, std::size_t size);
long long receive_some(NativeSocket socket, char* buffer, std::size_t size);
std::optional<std::string> local_address(NativeSocket socket);

} // namespace pelorix::net::platform
