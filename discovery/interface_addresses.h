#pragma once

#include <string>
#include <vector>

namespace pelorix {

struct InterfaceAddress {
    std::string address; // dotted text
    // A broadcast LAN interface with a link-layer address (Ethernet, Wi-Fi). A point-to-point
    // or tunnel interface (a VPN, PPP) is not: the /24 around its address is no LAN of
    // printers, and a sweep there would go into the tunnel.
    bool is_lan = false;

    friend bool operator==(const InterfaceAddress&, const InterfaceAddress&) = default;
};

// The IPv4 addresses of this computer's interfaces that are up and not loopback, in the
// order the system lists them. Empty when there are none or the list cannot be read.
std::vector<InterfaceAddress> interface_addresses() noexcept;

} // namespace pelorix
