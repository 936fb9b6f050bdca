/*
 * Walks the system's interface list once and keeps the IPv4 addresses of interfaces that are up
 * and not loopback; any failure, an exception included, becomes an empty result.
 */
#include "discovery/interface_addresses.h"
#include "discovery/socket.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <memory>
#include <net/if.h>
#include <netinet/in.h>

namespace pelorix {

std::vector<std::string> interface_addresses() noexcept {
    try {
        ifaddrs* list = nullptr;
        if (::getifaddrs(&list) != 0) {
            return {};
        }
        // Frees the list on every way out, also when building an address string throws.
        const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> owned(list, ::freeifaddrs);
        std::vector<std::string> addresses;
        for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
            // An interface can be listed without an address, so the pointer is tested before the
            // family is read.
            if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET ||
                (entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0) {
                continue;
            }
            const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
            addresses.push_back(net::ipv4_text(ipv4->sin_addr.s_addr));
        }
        return addresses;
    } catch (...) {
        return {};
    }
}

} // namespace pelorix
