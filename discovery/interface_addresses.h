#pragma once

#include <string>
#include <vector>

namespace pelorix {

// The IPv4 addresses (dotted text) of this computer's interfaces that are up and not
// loopback, in the order the system lists them. Empty when there are none or the list
// cannot be read.
std::vector<std::string> interface_addresses() noexcept;

} // namespace pelorix
