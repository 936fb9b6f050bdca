#pragma once

#include "discovery/scan_result.h"

#include <optional>
#include <string>
#include <string_view>

namespace pelorix {

// Asks ip:port whether a GoDex printer is there. `timeout` (seconds) bounds the connect
// only; every later step has its own fixed limit. Never throws: any failure means
// "no printer". Safe to call from many threads at once.
std::optional<ScanResult> check_port(const std::string& ip, int port, double timeout) noexcept;

// Decides whether the bytes of a reply are one of the known status codes: bytes of 0x80
// and above are dropped, whitespace is trimmed from both ends, then the text must match
// exactly.
bool is_godex_status_reply(std::string_view reply);

} // namespace pelorix
