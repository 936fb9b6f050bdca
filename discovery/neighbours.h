#pragma once

#include <optional>
#include <set>
#include <string>

namespace pelorix {

// The IPv4 addresses (dotted text) whose link-layer address this computer knows right now:
// its neighbour (ARP) entries that are reachable, stale, delayed or being probed. Nothing
// when the table cannot be read. Sends nothing on the network.
std::optional<std::set<std::string>> known_neighbours() noexcept;

} // namespace pelorix
