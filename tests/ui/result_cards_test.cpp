#include "tests/ui/window_fixture.h"
#include "ui/palette.h"
#include "ui/results_area.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <string>
#include <vector>

namespace pelorix::testing {
namespace {

QString caption(const ResultCard* card) {
    return card->copy_btn->text();
}
QString ip_line(const ResultCard* card) {
    return card->findChild<QLabel*>("ip_label")->text();
}

class ResultCards : public WindowTest {
protected:
    // A finished run with printers answering in the order .40, .7, .200.
    void finish_with_three() {
        fake.plan({{.finds = {"192.168.1.40", "192.168.1.7", "192.168.1.200"}}});
        open();
        wait_until_finished();
    }
};

TEST_F(ResultCards, StackInTheOrderThePrintersAnswered) {
    finish_with_three();

    const auto shown = result_cards();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(ip_line(shown[0]), "IP Address:  192.168.1.40");
    EXPECT_EQ(ip_line(shown[1]), "IP Address:  192.168.1.7");
    EXPECT_EQ(ip_line(shown[2]), "IP Address:  192.168.1.200");
    for (const auto* card : shown) {
        EXPECT_EQ(card->findChild<QLabel*>("printer_name_label")->text(), "✅  GoDex Printer");
        EXPECT_EQ(caption(card), "Copy IP");
    }
}

TEST_F(ResultCards, CopyPutsOnlyTheAddressOnTheClipboardAndMarksOnlyItsCard) {
    finish_with_three();
    const auto shown = result_cards();
    // Started before the press, so the reset it schedules cannot seem early.
    QElapsedTimer since_copy;
    since_copy.start();
    QTest::mouseClick(shown[1]->copy_btn, Qt::LeftButton);

    EXPECT_EQ(QGuiApplication::clipboard()->text(), "192.168.1.7");
    EXPECT_EQ(status(), "✔  192.168.1.7 copied to clipboard!");
    EXPECT_EQ(caption(shown[0]), "Copy IP");
    EXPECT_EQ(caption(shown[1]), "✓ Copied!");
    EXPECT_EQ(caption(shown[2]), "Copy IP");
    screenshot("copied");

    QTest::mouseClick(shown[2]->copy_btn, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "192.168.1.200");
    EXPECT_EQ(status(), "✔  192.168.1.200 copied to clipboard!");

    ASSERT_TRUE(QTest::qWaitFor([&] { return caption(shown[1]) == "Copy IP"; }, WAIT_MS));
    EXPECT_GE(since_copy.elapsed(), 2000);
    EXPECT_LT(since_copy.elapsed(), 2000 + 1000); // late only by what a loaded machine adds
    ASSERT_TRUE(QTest::qWaitFor([&] { return caption(shown[2]) == "Copy IP"; }, WAIT_MS));
    // The status line keeps the message until something else sets it.
    EXPECT_EQ(status(), "✔  192.168.1.200 copied to clipboard!");
}

// A clipboard that does not keep what it is given, as when another program takes it at once
// or the desktop has no clipboard to offer: nothing is confirmed that did not happen.
TEST_F(ResultCards, ACopyTheClipboardRefusesIsReportedAndNotConfirmed) {
    finish_with_three();
    const auto shown = result_cards();
    QClipboard* clipboard = QGuiApplication::clipboard();
    bool refusing = true;
    const auto refusal = QObject::connect(clipboard, &QClipboard::dataChanged, [&] {
        if (refusing && clipboard->text().startsWith("192.168.1.")) {
            clipboard->setText("taken by another program");
        }
    });

    QTest::mouseClick(shown[1]->copy_btn, Qt::LeftButton);
    EXPECT_EQ(status(), "⚠  Could not copy 192.168.1.7: the clipboard is not available.");
    EXPECT_EQ(caption(shown[1]), "Copy IP");
    EXPECT_EQ(clipboard->text(), "taken by another program");

    // Once the clipboard takes the text again, so does the button.
    refusing = false;
    QTest::mouseClick(shown[1]->copy_btn, Qt::LeftButton);
    EXPECT_EQ(status(), "✔  192.168.1.7 copied to clipboard!");
    EXPECT_EQ(caption(shown[1]), "✓ Copied!");
    QObject::disconnect(refusal);
}

TEST_F(ResultCards, ACopyDuringTheSweepGivesWayToTheCount) {
    fake.plan({{.finds = {"192.168.1.40"}, .hold_after = 10}});
    open();
    ASSERT_TRUE(QTest::qWaitFor([this] { return result_cards().size() == 1; }, WAIT_MS));
    settle();

    QTest::mouseClick(result_cards()[0]->copy_btn, Qt::LeftButton);
    EXPECT_EQ(status(), "✔  192.168.1.40 copied to clipboard!");

    fake.open_gate();
    wait_until_finished();
    EXPECT_EQ(status(), "✓  Found 1 GoDex printer on your network");
}

TEST_F(ResultCards, ACaptionResetDueAfterItsCardWentTouchesNothing) {
    fake.plan({{.finds = {"192.168.1.40"}}, {.finds = {"192.168.1.41"}}});
    open();
    wait_until_finished();

    QTest::mouseClick(result_cards()[0]->copy_btn, Qt::LeftButton);
    QTest::mouseClick(rescan_btn(), Qt::LeftButton);
    wait_until_finished();
    const auto shown = result_cards();
    ASSERT_EQ(shown.size(), 1u);
    // The new card is pressed 1000 ms after the first one, so the first card's reset comes
    // due while the new card shows its own copy, 1000 ms before the new card's own reset.
    QTest::qWait(1000);
    QElapsedTimer since_copy;
    since_copy.start();
    QTest::mouseClick(shown[0]->copy_btn, Qt::LeftButton);
    ASSERT_EQ(caption(shown[0]), "✓ Copied!");

    // Only its own reset gives the new card "Copy IP" back, 2000 ms after its own press; had
    // the first card's reset reached it, that would have been 1000 ms sooner.
    ASSERT_TRUE(QTest::qWaitFor([&] { return caption(shown[0]) == "Copy IP"; }, WAIT_MS));
    EXPECT_GE(since_copy.elapsed(), 2000);
}

TEST_F(ResultCards, ButtonsWorkFromTheKeyboard) {
    fake.plan({{.finds = {"192.168.1.40"}}, {.finds = {}}});
    open();
    wait_until_finished();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    auto tab_to = [this](QWidget* target) {
        for (int i = 0; i < 5 && QApplication::focusWidget() != target; ++i) {
            QTest::keyClick(window.get(), Qt::Key_Tab);
        }
        return QApplication::focusWidget() == target;
    };
    ASSERT_TRUE(tab_to(result_cards()[0]->copy_btn));
    screenshot("copy_focused");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "192.168.1.40");

    ASSERT_TRUE(tab_to(rescan_btn()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(fake.subnet_calls(), 2);
    wait_until_finished();
}

// The colour a button shows just inside its edge, clear of the caption.
QColor face(QPushButton* button) {
    return button->grab().toImage().pixelColor(4, 4);
}

TEST_F(ResultCards, ButtonsTakeTheOtherBrandColourWhileHeldDown) {
    finish_with_three();
    struct Case {
        QPushButton* button;
        const char* rest;
        const char* held;
    };
    const Case cases[] = {{result_cards()[0]->copy_btn, TNW_GREEN, TNW_BLUE},
                          {rescan_btn(), TNW_BLUE, TNW_GREEN}};
    for (const auto& c : cases) {
        EXPECT_EQ(face(c.button), QColor(c.rest)) << c.button->text().toStdString();
        QTest::mousePress(c.button, Qt::LeftButton);
        EXPECT_EQ(face(c.button), QColor(c.held)) << c.button->text().toStdString();
        EXPECT_EQ(c.button->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseRelease(c.button, Qt::LeftButton);
    }
}

// How much of a widget can be seen.
QSize seen(QWidget* widget) {
    return widget->visibleRegion().boundingRect().size();
}

std::vector<std::string> hosts(int count) {
    std::vector<std::string> finds;
    for (int host = 1; host <= count; ++host) {
        finds.push_back("192.168.1." + std::to_string(host));
    }
    return finds;
}

TEST_F(ResultCards, ManyCardsScrollWhileTheFooterAndTheButtonKeepTheirPlace) {
    fake.plan({{.finds = hosts(7), .hold_after = 10}});
    open();
    ASSERT_TRUE(QTest::qWaitFor([this] { return fake.sweeps_holding() == 1; }, WAIT_MS));
    settle();
    auto* footer_label = child<QLabel>("footer_label");
    auto* area = child<ResultsArea>("results_area");
    // While sweeping, the footer keeps its lines at the bottom whatever the cards need.
    EXPECT_GT(footer_label->height(), 0);
    EXPECT_EQ(seen(footer_label), footer_label->size());
    // The layout follows the cards a turn or two of the event loop later.
    EXPECT_TRUE(QTest::qWaitFor([area] { return area->scroll_bar->isVisible(); }, WAIT_MS));

    fake.open_gate();
    wait_until_finished();
    screenshot("cards_7");
    EXPECT_EQ(window->size(), QSize(460, 520));
    EXPECT_EQ(seen(rescan_btn()), rescan_btn()->size());
    EXPECT_EQ(rescan_btn()->size(), rescan_btn()->sizeHint());
    EXPECT_EQ(rescan_btn()->y(), area->geometry().bottom() + 1 + 14);
    for (QWidget* card : cards()) {
        EXPECT_EQ(card->height(), card->sizeHint().height()); // scrolled, not squeezed
        EXPECT_EQ(card->width(), 408);                        // the bar stands beside them
    }
    // The bar sits in the margin right of the cards, within the window.
    const QRect bar = area->scroll_bar->geometry();
    EXPECT_TRUE(area->scroll_bar->isVisible());
    // Its handle is as long as the part in view, as the area's own bar has it.
    EXPECT_EQ(area->scroll_bar->pageStep(), area->viewport()->height());
    EXPECT_EQ(area->scroll_bar->maximum(), area->verticalScrollBar()->maximum());
    EXPECT_GT(bar.left(), area->geometry().right());
    EXPECT_LT(bar.right(), child<QWidget>("body")->width());

    // The wheel scrolls towards the last card.
    const QPoint inside = area->viewport()->rect().center();
    QWheelEvent wheel(inside, area->viewport()->mapToGlobal(inside), {}, {0, -120}, Qt::NoButton,
                      {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(area->viewport(), &wheel);
    EXPECT_GT(area->scroll_bar->value(), 0);

    // Every card can be reached from the keyboard: focus brings it wholly into view.
    const auto shown = result_cards();
    ASSERT_EQ(shown.size(), 7u);
    for (ResultCard* card : {shown[6], shown[0], shown[4]}) {
        card->copy_btn->setFocus(Qt::TabFocusReason);
        settle();
        EXPECT_EQ(seen(card), card->size()) << ip_line(card).toStdString();
    }
    EXPECT_EQ(area->scroll_bar->value(), area->verticalScrollBar()->value());
}

TEST_F(ResultCards, CardsThatFitShowNoScrollBar) {
    fake.plan({{.finds = hosts(2)}, {.finds = hosts(3)}, {.hold_after = 0}});
    open();
    wait_until_finished();
    auto* area = child<ResultsArea>("results_area");
    EXPECT_FALSE(area->scroll_bar->isVisible());
    EXPECT_EQ(area->height(), area->widget()->height());

    // Three cards and the button no longer fit: the bar comes, and goes with the next run.
    QTest::mouseClick(rescan_btn(), Qt::LeftButton);
    wait_until_finished();
    screenshot("cards_3");
    EXPECT_TRUE(area->scroll_bar->isVisible());
    EXPECT_EQ(area->scroll_bar->pageStep(), area->viewport()->height());
    QTest::mouseClick(rescan_btn(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(area->scroll_bar->isVisible());
    fake.open_gate();
    wait_until_finished();
}

TEST_F(ResultCards, WhatSitsAboveTheBodyKeepsItsHeightHoweverManyCards) {
    fake.plan({{.finds = {"192.168.1.1", "192.168.1.2", "192.168.1.3", "192.168.1.4", "192.168.1.5",
                          "192.168.1.6", "192.168.1.7", "192.168.1.8"}}});
    open();
    // A band that asks for 120 px but would accept less.
    struct Band : QWidget {
        QSize sizeHint() const override { return {460, 120}; }
    };
    auto* window_layout = static_cast<QBoxLayout*>(window->layout());
    window_layout->insertWidget(0, new Band);
    wait_until_finished();

    const QWidget* body = child<QWidget>("body");
    int top = 0;
    for (int i = 0; window_layout->itemAt(i)->widget() != body; ++i) {
        const QLayoutItem* above = window_layout->itemAt(i);
        EXPECT_EQ(above->geometry().top(), top) << i;
        EXPECT_EQ(above->geometry().height(), above->sizeHint().height()) << i;
        top += above->geometry().height();
    }
    EXPECT_EQ(body->y(), top);
    EXPECT_EQ(body->geometry().bottom(), window->rect().bottom());
}

} // namespace
} // namespace pelorix::testing
