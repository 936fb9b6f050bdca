#pragma once

#include <map>
#include <optional>
#include <string>

namespace pelorix {

// What this computer knows of a neighbour's link-layer (ARP) address.
enum class NeighbourState {
    Known,     // resolved: a connect that timed out lost a SYN or met a firewall
    Resolving, // asked for and not answered yet: the system asks again about 1 s later
    Failed,    // the system gave up asking, or never asked
};

// The IPv4 neighbour entries (dotted text) with their states. A host that is not listed
// counts as Failed.
using NeighbourTable = std::map<std::string, NeighbourState>;

NeighbourState state_of(const NeighbourTable& table, const std::string& ip);

// This computer's neighbour table right now; nothing when it cannot be read. Sends nothing
// on the network.
std::optional<NeighbourTable> neighbour_table() noexcept;

} // namespace pelorix
