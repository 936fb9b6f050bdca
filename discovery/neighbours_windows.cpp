#include "discovery/neighbours.h"

#include <winsock2.h>
#include <ws2tcpip.h>

// After the two above: it declares its IPv4 tables only when they came first.
#include <array>
#include <iphlpapi.h>

namespace pelorix {

namespace {
// A link-layer address counts only when there is one: Wine reports the entries of hosts that
// never answered ARP as reachable, with an address of zeros.
bool is_known(const MIB_IPNET_ROW2& row) {
    const NL_NEIGHBOR_STATE state = row.State;
    if (state != NlnsReachable && state != NlnsStale && state != NlnsDelay && state != NlnsProbe) {
        return false;
    }
    for (ULONG i = 0; i < row.PhysicalAddressLength && i < IF_MAX_PHYS_ADDRESS_LENGTH; ++i) {
        if (row.PhysicalAddress[i] != 0) {
            return true;
        }
    }
    return false;
}

// Frees the table the system allocated, on every path.
struct NeighbourTable {
    MIB_IPNET_TABLE2* rows = nullptr;
    NeighbourTable() = default;
    NeighbourTable(const NeighbourTable&) = delete;
    NeighbourTable& operator=(const NeighbourTable&) = delete;
    ~NeighbourTable() {
        if (rows) {
            ::FreeMibTable(rows);
        }
    }
};
} // namespace

std::optional<std::set<std::string>> known_neighbours() noexcept {
    try {
        NeighbourTable table;
        if (::GetIpNetTable2(AF_INET, &table.rows) != NO_ERROR || !table.rows) {
            return std::nullopt;
        }
        std::set<std::string> known;
        for (ULONG i = 0; i < table.rows->NumEntries; ++i) {
            const MIB_IPNET_ROW2& row = table.rows->Table[i];
            std::array<char, INET_ADDRSTRLEN> text{};
            if (is_known(row) &&
                ::inet_ntop(AF_INET, &row.Address.Ipv4.sin_addr, text.data(), text.size())) {
                known.insert(text.data());
            }
        }
        return known;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace pelorix
