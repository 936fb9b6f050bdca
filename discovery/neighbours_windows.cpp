#include "discovery/neighbours.h"
#include "discovery/socket.h"

#include <winsock2.h>
#include <ws2tcpip.h>

// After the two above: it declares its IPv4 tables only when they came first.
#include <iphlpapi.h>
#include <memory>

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
struct TableFree {
    void operator()(MIB_IPNET_TABLE2* table) const noexcept { ::FreeMibTable(table); }
};
} // namespace

std::optional<std::set<std::string>> known_neighbours() noexcept {
    try {
        MIB_IPNET_TABLE2* rows = nullptr;
        const bool read = ::GetIpNetTable2(AF_INET, &rows) == NO_ERROR;
        const std::unique_ptr<MIB_IPNET_TABLE2, TableFree> table(rows);
        if (!read || !table) {
            return std::nullopt;
        }
        std::set<std::string> known;
        for (ULONG i = 0; i < table->NumEntries; ++i) {
            const MIB_IPNET_ROW2& row = table->Table[i];
            if (is_known(row)) {
                known.insert(net::ipv4_text(row.Address.Ipv4.sin_addr.s_addr));
            }
        }
        return known;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace pelorix
