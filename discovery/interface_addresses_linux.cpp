#include "discovery/interface_addresses.h"
#include "discovery/socket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <memory>
#include <net/if.h>
#include <netinet/in.h>
#include <set>
#include <string_view>

namespace pelorix {

namespace {
// The interfaces that carry a link-layer address: Ethernet, Wi-Fi, bridges, veth. Tunnels
// (tun, WireGuard) and PPP have none.
std::set<std::string_view> interfaces_with_link_address(const ifaddrs* list) {
    std::set<std::string_view> names;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET) {
            continue;
        }
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        const auto* first = link->sll_addr;
        const auto* last = link->sll_addr + std::min<std::size_t>(link->sll_halen, 8);
        if (std::any_of(first, last, [](unsigned char byte) { return byte != 0; })) {
            names.insert(entry->ifa_name);
        }
    }
    return names;
}

bool is_broadcast_lan(unsigned flags) {
    return (flags & IFF_BROADCAST) != 0 && (flags & IFF_POINTOPOINT) == 0 &&
           (flags & IFF_NOARP) == 0;
}
} // namespace

std::vector<InterfaceAddress> interface_addresses() noexcept {
    try {
        ifaddrs* list = nullptr;
        if (::getifaddrs(&list) != 0) {
            return {};
        }
        const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> owned(list, ::freeifaddrs);
        const auto with_link_address = interfaces_with_link_address(list);
        std::vector<InterfaceAddress> addresses;
        for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
            if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET ||
                (entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0) {
                continue;
            }
            const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
            addresses.push_back({net::ipv4_text(ipv4->sin_addr.s_addr),
                                 is_broadcast_lan(entry->ifa_flags) &&
                                     with_link_address.contains(entry->ifa_name)});
        }
        return addresses;
    } catch (...) {
        return {};
    }
}

} // namespace pelorix
