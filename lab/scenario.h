#pragma once

// A lab scenario: which host numbers of the lab's /24 hold an address and how the device
// there behaves on port 9100. Hosts a scenario does not name are absent.

#include "tests/support/fake_printer.h"

#include <string>
#include <vector>

namespace pelorix::lab {

enum class DeviceKind {
    Printer, // answers one of the GoDex status codes
    Reply,   // another port-9100 device: answers something else
    Silent,  // accepts and reads, never answers
    Refuse,  // holds the address but listens on nothing
    Close,   // accepts and closes at once
    Reset,   // accepts and resets at once
    Flood,   // answers a long run of junk
    Dribble, // answers one byte at a time
    Split,   // answers in two pieces
};

struct Device {
    int host = 0;
    DeviceKind kind = DeviceKind::Silent;
    testing::Behaviour behaviour;

    bool listens() const { return kind != DeviceKind::Refuse; }
};

// Reads a scenario: one device per line, `HOST KIND ARGS...` or `FIRST-LAST KIND ARGS...`,
// `#` starts a comment. Ranges leave out `client_host` (the lab client holds it); naming it
// alone is an error. Throws std::runtime_error naming the line on any mistake.
std::vector<Device> load_scenario(const std::string& path, int client_host);

// `text` with C escapes (\r \n \t \\ \xHH) turned into bytes; a scenario word cannot hold
// a space, so \x20 writes one.
std::string unescape(const std::string& text);
// The reverse, for reports: printable ASCII stays, everything else becomes an escape.
std::string escape(const std::string& bytes);

} // namespace pelorix::lab
