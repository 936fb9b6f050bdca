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

using Deadline = std::chrono::steady_clock::time_point;

enum class Kind { Stream, Datagram };
enum class ConnectStart { Connected, InProgress, Failed, Shortage };
enum class ConnectWait { Connected, TimedOut, Failed, Shortage };

// False when the socket API cannot be used at all.
bool ready();
// NO_SOCKET on failure; then last_error_is_shortage() says whether the system ran short.
NativeSocket open(Kind kind);
bool last_error_is_shortage();
// The error codes that mean this computer is out of sockets or memory, not that the host
// failed: such a probe is no answer and may be tried again once a socket is free.
bool is_shortage(int error_code);
void close(NativeSocket socket);
bool set_non_blocking(NativeSocket socket);
// Starts connecting to ip:port; Failed also for a malformed address or port.
ConnectStart start_connect(NativeSocket socket, const std::string& ip, int port);
// Waits until `deadline` for a started connect to end.
ConnectWait await_connect(NativeSocket socket, Deadline deadline);
// One send or receive on a non-blocking socket, waiting for it until `deadline` at most,
// however many signals arrive meanwhile; the count of bytes, or -1 on failure or time-out.
long long send_some(NativeSocket socket, const char* bytes, std::size_t size, Deadline deadline);
long long receive_some(NativeSocket socket, char* buffer, std::size_t size, Deadline deadline);
std::optional<std::string> local_address(NativeSocket socket);

} // namespace pelorix::net::platform
