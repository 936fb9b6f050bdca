#pragma once

#include <array>
#include <string_view>

namespace pelorix {

// The raw-print port that GoDex printers answer EZPL on.
inline constexpr int SCAN_PORT = 9100;

// Limit for establishing a TCP connection, in seconds. Short, so that an empty address
// costs little.
inline constexpr double SCAN_TIMEOUT = 0.4;

// The only replies that count as a GoDex printer; compared exactly, never interpreted.
inline constexpr std::array<std::string_view, 10> GODEX_STATUS_CODES = {
    "00", "01", "02", "03", "04", "05", "10", "20", "50", "62"};

inline constexpr std::string_view PRINTER_NAME = "GoDex Printer";

} // namespace pelorix
