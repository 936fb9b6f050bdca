// The window the program shows, with the real discovery, on the lab's LAN: run by lab/lab
// inside the lab's client namespace (see CMakeLists.txt), never on its own.

#include "lab/scenario.h"
#include "ui/pelorix_app.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <set>

namespace pelorix {
namespace {

constexpr int CLIENT_HOST = 23;
// Start-up, the 300 ms before the scan, and a sweep of the mixed scenario (about 2.2 s).
constexpr int FINISH_WITHIN_MS = 8000;

class LabWindowTest : public ::testing::Test {
protected:
    void SetUp() override { root.show(); }

    template <typename T> T* child(const char* name) const {
        T* found = root.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString status() const { return child<QLabel>("status_label")->text(); }
    QString footer() const { return child<QLabel>("footer_label")->text(); }

    QWidget root;
    PelorixApp app{&root}; // the real discovery
};

using LabWindow = LabWindowTest;
using LabWindowWithoutDefaultRoute = LabWindowTest;

TEST_F(LabWindow, ShowsACardForEachPrinterAndForNothingElse) {
    std::set<QString> printers;
    for (const auto& device : lab::load_scenario(PELORIX_MIXED_SCENARIO, CLIENT_HOST)) {
        if (device.kind == lab::DeviceKind::Printer) {
            printers.insert(QString("IP Address:  192.168.1.%1").arg(device.host));
        }
    }

    ASSERT_TRUE(QTest::qWaitFor([this] { return child<QPushButton>("rescan_btn")->isVisible(); },
                                FINISH_WITHIN_MS))
        << status().toStdString();

    std::set<QString> shown;
    for (auto* label : root.findChildren<QLabel*>("ip_label")) {
        shown.insert(label->text());
    }
    EXPECT_EQ(shown, printers);
    EXPECT_EQ(status(), QString("✓  Found %1 GoDex printers on your network").arg(printers.size()));
    EXPECT_EQ(child<QProgressBar>("progress")->value(), 100);
}

TEST_F(LabWindowWithoutDefaultRoute, ShowsNoNetworkThoughTheComputerHasAnAddressAndOffersARetry) {
    ASSERT_TRUE(QTest::qWaitFor([this] { return status() == "⚠  Could not detect your network."; },
                                FINISH_WITHIN_MS))
        << status().toStdString();
    EXPECT_EQ(footer(), "Make sure this computer is connected to the network and try again.");
    EXPECT_EQ(child<QProgressBar>("progress")->value(), 0);
    EXPECT_TRUE(child<QPushButton>("rescan_btn")->isVisible()); // to try again
    EXPECT_TRUE(root.findChildren<QLabel*>("ip_label").isEmpty());
}

} // namespace
} // namespace pelorix
