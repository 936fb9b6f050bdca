#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelorix {

struct LocalSubnet {
    std::string prefix;  // first three dotted fields, such as "192.168.1"
    std::string address; // this computer's address, such as "192.168.1.23"

    friend bool operator==(const LocalSubnet&, const LocalSubnet&) = default;
};

// This computer's IPv4 address and the /24 prefix around it; nothing when it has no
// route out. Sends no packet.
std::optional<LocalSubnet> get_local_subnet() noexcept;

// The first three dotted fields of `address` joined with dots; nothing when it has fewer
// than three dots.
std::optional<std::string> subnet_prefix_of(std::string_view address);

} // namespace pelorix
