#include "tests/ui/window_fixture.h"
#include "ui/result_card.h"

#include <QLabel>
#include <QPushButton>

namespace pelorix::testing {
namespace {

// A text shows whole when its widget has at least the room the text asks for and no part of
// the widget is cut off by the card or the window around it.
void expect_whole(QWidget* widget, const QString& what) {
    QCoreApplication::sendPostedEvents();
    const std::string name = what.toStdString();
    EXPECT_GE(widget->width(), widget->sizeHint().width()) << name;
    EXPECT_GE(widget->height(), widget->sizeHint().height()) << name;
    EXPECT_EQ(widget->visibleRegion().boundingRect(), widget->rect()) << name;
}

class CardText : public WindowTest {};

TEST_F(CardText, TheLongestAddressAndBothCaptionsShowWhole) {
    fake.subnet = LocalSubnet{"192.168.100", "192.168.100.23"};
    fake.plan({{.finds = {"192.168.100.254"}}});
    open();
    wait_until_finished();
    ASSERT_EQ(result_cards().size(), 1u);
    ResultCard* card = result_cards()[0];
    auto* ip_label = card->findChild<QLabel*>("ip_label");
    ASSERT_EQ(ip_label->text(), "IP Address:  192.168.100.254");

    expect_whole(ip_label, ip_label->text());
    expect_whole(card->copy_btn, card->copy_btn->text());
    card->copy_btn->setText(COPIED_CAPTION);
    expect_whole(ip_label, ip_label->text());
    expect_whole(card->copy_btn, card->copy_btn->text());
    screenshot("longest_address_copied");
}

TEST_F(CardText, AllThreeTipsShowWhole) {
    fake.plan({{.finds = {}}});
    open();
    wait_until_finished();
    auto* tips = child<QLabel>("tips_label");
    ASSERT_EQ(tips->text().count('\n'), 2);

    expect_whole(tips, tips->text());
    screenshot("not_found_tips");
}

} // namespace
} // namespace pelorix::testing
