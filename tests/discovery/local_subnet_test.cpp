#include "discovery/interface_addresses.h"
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

TEST(GetLocalSubnet, OnlyLoopbackMeansNoNetwork) {
    // The sealed test namespace: no route out, and no interface but loopback to fall back on.
    if (!interface_addresses().empty()) {
        GTEST_SKIP() << "this computer has a network interface; run sealed (scripts/sealed)";
    }
    EXPECT_EQ(get_local_subnet(), std::nullopt);
}

struct PreferenceCase {
    const char* label;
    std::vector<std::string> addresses;
    std::optional<std::string> chosen;
};

void PrintTo(const PreferenceCase& c, std::ostream* os) {
    *os << c.label;
}

class InterfacePreference : public ::testing::TestWithParam<PreferenceCase> {};

TEST_P(InterfacePreference, PrivateBeforeLinkLocalBeforeOthersThenTheFirst) {
    EXPECT_EQ(preferred_interface_address(GetParam().addresses), GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, InterfacePreference,
    ::testing::Values(
        PreferenceCase{"none", {}, std::nullopt},
        PreferenceCase{"only_one", {"203.0.113.7"}, "203.0.113.7"},
        PreferenceCase{"private_after_public", {"203.0.113.7", "192.168.1.23"}, "192.168.1.23"},
        PreferenceCase{"private_after_link_local", {"169.254.3.4", "10.1.2.3"}, "10.1.2.3"},
        PreferenceCase{"link_local_before_public", {"198.51.100.1", "169.254.3.4"}, "169.254.3.4"},
        PreferenceCase{"first_of_two_private", {"172.16.0.5", "192.168.7.1"}, "172.16.0.5"},
        PreferenceCase{"edges_of_172_16", {"172.32.0.1", "172.15.0.1", "172.31.9.9"}, "172.31.9.9"},
        PreferenceCase{"not_quite_private", {"192.169.0.1", "11.0.0.1"}, "192.169.0.1"}),
    [](const auto& case_info) { return std::string(case_info.param.label); });

struct ChoiceCase {
    const char* label;
    std::optional<std::string> routed;
    std::vector<InterfaceAddress> interfaces;
    std::optional<std::string> chosen;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.label;
}

class LocalAddressChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LocalAddressChoice, TakesTheRoutedAddressOnlyWhenItIsOnALan) {
    EXPECT_EQ(choose_local_address(GetParam().routed, GetParam().interfaces), GetParam().chosen);
}

const InterfaceAddress LAN{"192.168.1.23", true};
const InterfaceAddress WIFI{"10.0.0.7", true};
const InterfaceAddress TUNNEL{"10.8.0.5", false};

INSTANTIATE_TEST_SUITE_P(
    Routes, LocalAddressChoice,
    ::testing::Values(
        ChoiceCase{"default_route_on_the_lan", "192.168.1.23", {TUNNEL, LAN}, "192.168.1.23"},
        ChoiceCase{"default_route_into_a_vpn", "10.8.0.5", {TUNNEL, LAN}, "192.168.1.23"},
        ChoiceCase{"vpn_and_two_lans_takes_the_first", "10.8.0.5", {TUNNEL, WIFI, LAN}, "10.0.0.7"},
        ChoiceCase{"only_a_vpn", "10.8.0.5", {TUNNEL}, std::nullopt},
        ChoiceCase{"no_route_out", std::nullopt, {TUNNEL, LAN}, "192.168.1.23"},
        ChoiceCase{"no_route_out_only_a_vpn", std::nullopt, {TUNNEL}, std::nullopt},
        ChoiceCase{"interfaces_unreadable", "192.168.1.23", {}, "192.168.1.23"},
        ChoiceCase{"nothing_at_all", std::nullopt, {}, std::nullopt}),
    [](const auto& case_info) { return std::string(case_info.param.label); });

} // namespace
} // namespace pelorix
