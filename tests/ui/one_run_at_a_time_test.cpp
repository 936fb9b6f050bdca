// However the user (or a tool) presses "Scan Again", one run is under way at a time, and
// the cards shown are exactly that run's finds.
#include "tests/ui/window_fixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QTest>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

namespace pelorix::testing {
namespace {

const std::vector<std::string> FIRST_FINDS = {"192.168.1.40", "192.168.1.7"};
const std::vector<std::string> SECOND_FINDS = {"192.168.1.200", "192.168.1.9"};

class OneRunAtATime : public WindowTest {
protected:
    // A first run that has ended, with focus on "Scan Again"; the second run holds halfway
    // until the gate opens.
    void finish_first_run_and_focus_the_button() {
        fake.plan({{.finds = FIRST_FINDS},
                   {.finds = SECOND_FINDS, .hold_after = SWEEP_PROGRESS_STEPS / 2}});
        open();
        wait_until_finished();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        rescan_btn()->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(rescan_btn()->hasFocus());
        button_centre = rescan_btn()->mapTo(window.get(), rescan_btn()->rect().center());
    }

    // Through the window, as the platform delivers input: to whatever has the focus, or to
    // whatever lies under the pointer.
    void press_space() { QTest::keyClick(window->windowHandle(), Qt::Key_Space); }
    void click_where_the_button_was() {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, button_centre);
    }

    void expect_second_run_only() {
        fake.open_gate();
        wait_until_finished();
        QTest::qWait(50); // anything a stray run would post
        EXPECT_EQ(fake.subnet_calls(), 2);
        EXPECT_EQ(fake.sweeps_started(), 2);
        EXPECT_EQ(status(), "✓  Found 2 GoDex printers on your network");
        EXPECT_EQ(bar(), 100);
        std::vector<std::string> shown;
        for (const ResultCard* card : result_cards()) {
            shown.push_back(card->findChild<QLabel*>("ip_label")->text().toStdString());
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"IP Address:  192.168.1.200",
                                                   "IP Address:  192.168.1.9"}));
        EXPECT_EQ(cards().size(), 2u);
    }

    QPoint button_centre;
};

TEST_F(OneRunAtATime, SpacePressedAgainAndAgainStartsOneRun) {
    finish_first_run_and_focus_the_button();

    for (int i = 0; i < 10; ++i) {
        press_space();
        QTest::qWait(5);
    }
    EXPECT_EQ(fake.sweeps_started(), 2);
    expect_second_run_only();
}

TEST_F(OneRunAtATime, NoInputReachesTheButtonWhileARunIsUnderWay) {
    finish_first_run_and_focus_the_button();
    press_space();
    ASSERT_TRUE(QTest::qWaitFor([this] { return fake.sweeps_holding() == 1; }, WAIT_MS));
    EXPECT_FALSE(rescan_btn()->hasFocus());

    struct Input {
        const char* name;
        std::function<void()> press;
    };
    const Input inputs[] = {
        {"space", [this] { press_space(); }},
        {"return", [this] { QTest::keyClick(window->windowHandle(), Qt::Key_Return); }},
        {"space sent to the button", [this] { QTest::keyClick(rescan_btn(), Qt::Key_Space); }},
        {"click where it was", [this] { click_where_the_button_was(); }},
        {"click on the button", [this] { QTest::mouseClick(rescan_btn(), Qt::LeftButton); }},
        {"accessible press",
         [this] {
             QAccessibleInterface* button = QAccessible::queryAccessibleInterface(rescan_btn());
             ASSERT_NE(button, nullptr);
             ASSERT_NE(button->actionInterface(), nullptr);
             button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
         }},
        {"start_scan", [this] { window->start_scan(); }},
    };
    for (const auto& input : inputs) {
        input.press();
        QTest::qWait(150); // an animated click (the accessible press) lands 100 ms later
        EXPECT_EQ(fake.subnet_calls(), 2) << input.name;
        EXPECT_EQ(bar(), 50) << input.name;
        EXPECT_EQ(status(), "Scanning 192.168.1.0/24 — please wait…") << input.name;
    }
    expect_second_run_only();
}

TEST_F(OneRunAtATime, ClicksRightAfterARunStartsOneRun) {
    finish_first_run_and_focus_the_button();

    QTest::mouseClick(rescan_btn(), Qt::LeftButton);
    click_where_the_button_was();
    click_where_the_button_was();
    EXPECT_EQ(fake.subnet_calls(), 2);
    expect_second_run_only();
}

} // namespace
} // namespace pelorix::testing
