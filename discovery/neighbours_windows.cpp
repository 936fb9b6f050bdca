#include "discovery/neighbours.h"

#include <winsock2.h>
#include <ws2tcpip.h>

// After the two above: it declares its IPv4 tables only when they came first.
#include <array>
#include <iphlpapi.h>

namespace pelorix {

namespace {
bool is_known(NL_NEIGHBOR_STATE state) {
    return state == NlnsReachable || state == NlnsStale || state == NlnsDelay || state == NlnsProbe;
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
            if (is_known(row.State) &&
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
