// Discovery on the lab's LAN: run by lab/lab inside the lab's client namespace (see
// CMakeLists.txt), never on its own.

#include "discovery/local_subnet.h"
#include "discovery/sweep.h"
#include "lab/scenario.h"
#include "tests/lab/lab_report.h"

#include <gtest/gtest.h>
#include <set>

namespace pelorix {
namespace {

constexpr int CLIENT_HOST = 23;

std::set<std::string> printers_of(const std::vector<lab::Device>& devices) {
    std::set<std::string> printers;
    for (const auto& device : devices) {
        if (device.kind == lab::DeviceKind::Printer) {
            printers.insert("192.168.1." + std::to_string(device.host));
        }
    }
    return printers;
}

TEST(Lab, LocalSubnetIsTheLabsPrefixAndTheClientsAddress) {
    EXPECT_EQ(get_local_subnet(), (LocalSubnet{"192.168.1", "192.168.1.23"}));
}

TEST(Lab, SweepOfTheMixedScenarioReportsExactlyThePrinters) {
    const auto devices = lab::load_scenario(PELORIX_MIXED_SCENARIO, CLIENT_HOST);
    const auto printers = printers_of(devices);
    ASSERT_EQ(printers.size(), 3u);

    std::set<std::string> reported;
    std::vector<ScanResult> done_with;
    int done_calls = 0;
    scan_subnet(
        "192.168.1", [](int, int) {}, [&](const ScanResult& r) { reported.insert(r.ip); },
        [&](const std::vector<ScanResult>& found, int) {
            done_with = found;
            ++done_calls;
        });

    EXPECT_EQ(reported, printers);
    EXPECT_EQ(done_calls, 1);
    EXPECT_EQ(done_with.size(), printers.size());

    // Every printer was asked properly: both lines, in order, with the pause between them.
    auto report = lab::fetch_lab_report();
    for (const auto& printer : printers) {
        ASSERT_EQ(report[printer].size(), 1u) << printer;
        const auto& connection = report[printer].front();
        EXPECT_EQ(connection.received, lab::BOTH_COMMAND_LINES) << printer;
        EXPECT_EQ(connection.chunks, 2) << printer;
        // The devices time a chunk when they read it, so a late first read shortens the
        // 150 ms they see; two back-to-back lines would show no gap at all.
        EXPECT_GE(connection.first_to_last_ms, 100) << printer;
        EXPECT_TRUE(connection.client_closed) << printer;
    }
}

TEST(LabWithoutDefaultRoute, LocalSubnetIsNothingThoughTheClientHasAnAddress) {
    EXPECT_EQ(get_local_subnet(), std::nullopt);
}

} // namespace
} // namespace pelorix
