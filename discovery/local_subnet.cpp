#include "discovery/local_subnet.h"

#include "discovery/socket.h"

namespace pelorix {

namespace {
// A well-known public resolver: only used to let the system pick the outgoing interface.
constexpr const char* ROUTE_PROBE_ADDRESS = "8.8.8.8";
constexpr int ROUTE_PROBE_PORT = 80;
} // namespace

std::optional<std::string> subnet_prefix_of(std::string_view address) {
    std::size_t dots = 0;
    for (std::size_t i = 0; i < address.size(); ++i) {
        if (address[i] == '.' && ++dots == 3) {
            return std::string(address.substr(0, i));
        }
    }
    return std::nullopt;
}

std::optional<LocalSubnet> get_local_subnet() noexcept {
    try {
        auto address = net::local_address_towards(ROUTE_PROBE_ADDRESS, ROUTE_PROBE_PORT);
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
