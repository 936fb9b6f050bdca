#include "discovery/interface_addresses.h"
#include "discovery/socket.h"

#include <algorithm>
#include <winsock2.h>
#include <ws2tcpip.h>

// After the two above: it declares its IPv4 tables only when they came first.
#include <iphlpapi.h>

namespace pelorix {

namespace {
// The adapter list does not say how big it is: ask with a guess, grow when told to.
std::vector<unsigned char> adapter_list() {
    constexpr ULONG FLAGS = GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST |
                            GAA_FLAG_SKIP_DNS_SERVER | GAA_FLAG_SKIP_FRIENDLY_NAME;
    ULONG size = 16 * 1024;
    for (int attempt = 0; attempt < 4; ++attempt) {
        std::vector<unsigned char> buffer(size);
        ULONG result = ::GetAdaptersAddresses(
            AF_INET, FLAGS, nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
        if (result == NO_ERROR) {
            return buffer;
        }
        if (result != ERROR_BUFFER_OVERFLOW) {
            break;
        }
    }
    return {};
}
// Ethernet and Wi-Fi adapters with a hardware address. Tunnels, PPP and the proprietary
// virtual adapters of VPN clients are not LANs to sweep.
bool is_lan(const IP_ADAPTER_ADDRESSES& adapter) {
    if (adapter.IfType != IF_TYPE_ETHERNET_CSMACD && adapter.IfType != IF_TYPE_IEEE80211) {
        return false;
    }
    const auto* first = adapter.PhysicalAddress;
    const auto* last =
        first + std::min<ULONG>(adapter.PhysicalAddressLength, MAX_ADAPTER_ADDRESS_LENGTH);
    return std::any_of(first, last, [](BYTE byte) { return byte != 0; });
}
} // namespace

std::vector<InterfaceAddress> interface_addresses() noexcept {
    try {
        std::vector<unsigned char> buffer = adapter_list();
        std::vector<InterfaceAddress> addresses;
        if (buffer.empty()) {
            return addresses;
        }
        for (auto* adapter = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(buffer.data()); adapter;
             adapter = adapter->Next) {
            if (adapter->OperStatus != IfOperStatusUp ||
                adapter->IfType == IF_TYPE_SOFTWARE_LOOPBACK) {
                continue;
            }
            for (auto* unicast = adapter->FirstUnicastAddress; unicast; unicast = unicast->Next) {
                const SOCKADDR* address = unicast->Address.lpSockaddr;
                if (!address || address->sa_family != AF_INET) {
                    continue;
                }
                const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
                addresses.push_back({net::ipv4_text(ipv4->sin_addr.s_addr), is_lan(*adapter)});
            }
        }
        return addresses;
    } catch (...) {
        return {};
    }
}

} // namespace pelorix
