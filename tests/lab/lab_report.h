#pragma once

// Reading what the lab's fake devices report about the connections they served.

#include <map>
#include <string>
#include <vector>

namespace pelorix::lab {

struct ReportedConnection {
    std::string received; // escaped as in the report: \r, \n, \xHH
    int chunks = 0;
    int first_to_last_ms = 0;
    bool client_closed = false;
};

// Asks the devices of the lab this process runs in (PELORIX_LAB) for their report and
// reads it: every connection so far, by device address, in the order they were accepted.
// Throws std::runtime_error when there is no lab or no report.
std::map<std::string, std::vector<ReportedConnection>> fetch_lab_report();

// The two command lines of the status query, escaped as the report writes them.
inline constexpr const char* BOTH_COMMAND_LINES = "^XSET,IMMEDIATE,1\\r\\n~S,CHECK\\r\\n";

} // namespace pelorix::lab
