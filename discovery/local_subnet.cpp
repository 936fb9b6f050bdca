#include "discovery/local_subnet.h"

#include "discovery/interface_addresses.h"
#include "discovery/socket.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace pelorix {

namespace {
// A well-known public resolver: only used to let the system pick the outgoing interface.
constexpr const char* ROUTE_PROBE_ADDRESS = "8.8.8.8";
constexpr int ROUTE_PROBE_PORT = 80;

// Lower is what a user more likely means by "my network".
enum class AddressKind { Private, LinkLocal, Other };

AddressKind kind_of(const std::string& address) {
    std::array<unsigned, 4> field{};
    if (std::sscanf(address.c_str(), "%u.%u.%u.%u", &field[0], &field[1], &field[2], &field[3]) !=
        4) {
        return AddressKind::Other;
    }
    if (field[0] == 10 || (field[0] == 172 && field[1] >= 16 && field[1] <= 31) ||
        (field[0] == 192 && field[1] == 168)) {
        return AddressKind::Private;
    }
    return field[0] == 169 && field[1] == 254 ? AddressKind::LinkLocal : AddressKind::Other;
}

} // namespace

std::optional<std::string> choose_local_address(const std::optional<std::string>& routed,
                                                const std::vector<InterfaceAddress>& interfaces) {
    if (routed) {
        auto owner = std::find_if(interfaces.begin(), interfaces.end(),
                                  [&](const InterfaceAddress& i) { return i.address == *routed; });
        // An address no listed interface holds is still the system's own choice.
        if (owner == interfaces.end() || owner->is_lan) {
            return routed;
        }
    }
    // No route out (a printer LAN without internet), or a VPN holding the default route: a
    // LAN interface's own address still names the LAN.
    std::vector<std::string> lan_addresses;
    for (const auto& i : interfaces) {
        if (i.is_lan) {
            lan_addresses.push_back(i.address);
        }
    }
    return preferred_interface_address(lan_addresses);
}

std::optional<std::string> subnet_prefix_of(std::string_view address) {
    std::size_t dots = 0;
    for (std::size_t i = 0; i < address.size(); ++i) {
        if (address[i] == '.' && ++dots == 3) {
            return std::string(address.substr(0, i));
        }
    }
    return std::nullopt;
}

std::optional<std::string> preferred_interface_address(const std::vector<std::string>& addresses) {
    // min_element keeps the first of equals: among one kind, the system's first wins.
    auto best = std::min_element(
        addresses.begin(), addresses.end(),
        [](const std::string& a, const std::string& b) { return kind_of(a) < kind_of(b); });
    if (best == addresses.end()) {
        return std::nullopt;
    }
    return *best;
}

std::optional<LocalSubnet> get_local_subnet() noexcept {
    try {
        auto address =
            choose_local_address(net::local_address_towards(ROUTE_PROBE_ADDRESS, ROUTE_PROBE_PORT),
                                 interface_addresses());
        if (!address) {
            return std::nullopt;
        }
        auto prefix = subnet_prefix_of(*address);
        if (!prefix) {
            return std::nullopt;
        }
        return LocalSubnet{std::move(*prefix), std::move(*address)};
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace pelorix
