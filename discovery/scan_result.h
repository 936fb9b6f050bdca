#pragma once

#include <string>

namespace pelorix {

// One printer that answered: its address exactly as probed, and its display name.
struct ScanResult {
    std::string ip;
    std::string name;

    friend bool operator==(const ScanResult&, const ScanResult&) = default;
};

} // namespace pelorix
