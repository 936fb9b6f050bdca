#pragma once

#include "discovery/interface_addresses.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelorix {

struct LocalSubnet {
    std::string prefix;  // first three dotted fields, such as "192.168.1"
    std::string address; // this computer's address, such as "192.168.1.23"

    friend bool operator==(const LocalSubnet&, const LocalSubnet&) = default;
};

// This computer's IPv4 address and the /24 prefix around it (see choose_local_address).
// Nothing when there is none. Sends no packet.
std::optional<LocalSubnet> get_local_subnet() noexcept;

// The address to search from: `routed`, the one the system would send from towards the
// internet, when it belongs to a LAN interface or to no interface listed. Otherwise (no
// route out, or the route goes into a VPN tunnel) the preferred address of the LAN
// interfaces. Nothing when there is neither.
std::optional<std::string> choose_local_address(const std::optional<std::string>& routed,
                                                const std::vector<InterfaceAddress>& interfaces);

// The address to search from when there is no route out: a private one (10/8,
// 172.16/12, 192.168/16) before a link-local one (169.254/16) before any other; among
// equals the first listed. Nothing for an empty list.
std::optional<std::string> preferred_interface_address(const std::vector<std::string>& addresses);

// The first three dotted fields of `address` joined with dots; nothing when it has fewer
// than three dots.
std::optional<std::string> subnet_prefix_of(std::string_view address);

} // namespace pelorix
