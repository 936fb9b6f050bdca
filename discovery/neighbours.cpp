#include "discovery/neighbours.h"

#include "discovery/neighbour_states.h"

#include <algorithm>

namespace pelorix {

NeighbourState state_of(const NeighbourTable& table, const std::string& ip) {
    const auto entry = table.find(ip);
    return entry == table.end() ? NeighbourState::Failed : entry->second;
}

void add_entry(NeighbourTable& table, std::string ip, NeighbourState state) {
    const auto [entry, added] = table.try_emplace(std::move(ip), state);
    if (!added) {
        // The states are declared from best known to least.
        entry->second = std::min(entry->second, state);
    }
}

} // namespace pelorix
