#include "discovery/local_subnet.h"
#include "discovery/socket.h"

#include <gtest/gtest.h>

namespace pelorix {
namespace {

struct PrefixCase {
    std::string address;
    std::optional<std::string> prefix;
};

void PrintTo(const PrefixCase& c, std::ostream* os) {
    *os << '"' << c.address << '"';
}

class SubnetPrefix : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(SubnetPrefix, KeepsTheFirstThreeFields) {
    EXPECT_EQ(subnet_prefix_of(GetParam().address), GetParam().prefix);
}

INSTANTIATE_TEST_SUITE_P(Addresses, SubnetPrefix,
                         ::testing::Values(PrefixCase{"10.1.2.3", "10.1.2"},
                                           PrefixCase{"192.168.1.23", "192.168.1"},
                                           PrefixCase{"172.16.254.1", "172.16.254"},
                                           PrefixCase{"10.1.2", std::nullopt},
                                           PrefixCase{"", std::nullopt}));

TEST(LocalAddress, IsTheSourceAddressTheSystemWouldUse) {
    // Loopback picks loopback as the source; the connect of a UDP socket sends nothing.
    EXPECT_EQ(net::local_address_towards("127.0.0.5", 80), "127.0.0.1");
    EXPECT_EQ(net::local_address_towards("no address", 80), std::nullopt);
}

} // namespace
} // namespace pelorix
