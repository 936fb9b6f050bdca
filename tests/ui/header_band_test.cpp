#include "ui/header_band.h"
#include "ui/logo.h"
#include "ui/palette.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>
#include <QtGlobal>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace pelorix {
namespace {

constexpr int WINDOW_WIDTH = 460; // pixels: the window the band sits in

QByteArray png_of_size(int width, int height) {
    QImage image(width, height, QImage::Format_RGBA8888);
    image.fill(QColor(TNW_BLUE));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QColor text_colour(const QWidget& widget) {
    return widget.palette().color(QPalette::WindowText);
}
QColor background(const QWidget& widget) {
    return widget.palette().color(QPalette::Window);
}

void expect_wordmark(const QWidget& row) {
    const auto* layout = row.layout();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->spacing(), 0);
    ASSERT_EQ(layout->count(), 2);
    const auto* first = qobject_cast<QLabel*>(layout->itemAt(0)->widget());
    const auto* second = qobject_cast<QLabel*>(layout->itemAt(1)->widget());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->text(), "tarnwell");
    EXPECT_EQ(second->text(), "radudo");
    EXPECT_EQ(text_colour(*first), QColor(TNW_GREEN));
    EXPECT_EQ(text_colour(*second), QColor(TNW_BLUE));
    for (const QLabel* label : {first, second}) {
        EXPECT_EQ(background(*label), QColor(WHITE));
        EXPECT_EQ(label->font().family(), "Segoe UI");
        EXPECT_EQ(label->font().pointSize(), 18);
        EXPECT_TRUE(label->font().bold());
    }
}

void expect_subtitle_and_rule(const QWidget& parent, const HeaderBand& band) {
    const auto* subtitle = band.header->findChild<QLabel*>("subtitle_label");
    ASSERT_NE(subtitle, nullptr);
    EXPECT_EQ(subtitle->text(), QString::fromUtf8("Pelorix — Network Setup Tool"));
    EXPECT_EQ(subtitle->font().family(), "Segoe UI");
    EXPECT_EQ(subtitle->font().pointSize(), 9);
    EXPECT_FALSE(subtitle->font().bold());
    EXPECT_EQ(text_colour(*subtitle), QColor(GRAY));
    EXPECT_EQ(background(*subtitle), QColor(WHITE));

    EXPECT_EQ(band.header->parentWidget(), &parent);
    EXPECT_EQ(background(*band.header), QColor(WHITE));
    const QMargins margins = band.header->layout()->contentsMargins();
    EXPECT_EQ(margins, QMargins(0, 16, 0, 16));

    // The rule is outside the header, for the window to place below it.
    EXPECT_EQ(band.rule->parentWidget(), &parent);
    EXPECT_EQ(band.rule->minimumHeight(), 3);
    EXPECT_EQ(band.rule->maximumHeight(), 3);
    EXPECT_EQ(background(*band.rule), QColor(TNW_GREEN));
}

struct LogoCase {
    const char* name;
    QByteArray (*logo)();
    bool image_support;
    QSize shown; // the logo in the header; empty: the text wordmark instead
};

void PrintTo(const LogoCase& c, std::ostream* os) {
    *os << c.name;
}

class HeaderBandShows : public testing::TestWithParam<LogoCase> {};

TEST_P(HeaderBandShows, TheLogoOrElseTheWordmark) {
    const LogoCase& c = GetParam();
    QWidget parent;

    const HeaderBand band = build_header_band(&parent, c.logo(), c.image_support);

    ASSERT_NE(band.header, nullptr);
    ASSERT_NE(band.rule, nullptr);
    const auto* logo_label = band.header->findChild<QLabel*>("logo_label");
    const auto* wordmark = band.header->findChild<QWidget*>("wordmark_row");
    if (c.shown.isEmpty()) {
        EXPECT_EQ(logo_label, nullptr);
        EXPECT_TRUE(band.logo_image.isNull());
        ASSERT_NE(wordmark, nullptr);
        expect_wordmark(*wordmark);
    } else {
        EXPECT_EQ(wordmark, nullptr);
        ASSERT_NE(logo_label, nullptr);
        EXPECT_EQ(band.logo_image.size(), c.shown);
        EXPECT_EQ(logo_label->pixmap().size(), c.shown);
        EXPECT_EQ(logo_label->accessibleName(), "tarnwell radudo");
        EXPECT_EQ(background(*logo_label), QColor(WHITE));
    }
    expect_subtitle_and_rule(parent, band);
}

INSTANTIATE_TEST_SUITE_P(
    Logos, HeaderBandShows,
    testing::Values(LogoCase{"BuiltIn", LOGO_B64, true, {240, 68}},
                    LogoCase{"Wide", [] { return png_of_size(480, 200); }, true, {240, 100}},
                    LogoCase{
                        "HeightTruncated", [] { return png_of_size(100, 33); }, true, {240, 79}},
                    LogoCase{"ScaledHeightZero", [] { return png_of_size(960, 3); }, true, {}},
                    LogoCase{"Empty", [] { return QByteArray(); }, true, {}},
                    LogoCase{"NotAnImage", [] { return QByteArray("tarnwell radudo"); }, true, {}},
                    LogoCase{"CutShort", [] { return LOGO_B64().left(300); }, true, {}},
                    LogoCase{"NoImageSupport", LOGO_B64, false, {}}),
    [](const testing::TestParamInfo<LogoCase>& case_info) { return case_info.param.name; });

TEST(HeaderBand, ThisQtCanShowTheLogo) {
    EXPECT_TRUE(image_support());
}

// Collects what Qt would print, for as long as it lives.
class QtMessages {
public:
    QtMessages() {
        received().clear();
        previous_ = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) {
                received().push_back(message.toStdString());
            });
    }
    ~QtMessages() { qInstallMessageHandler(previous_); }
    QtMessages(const QtMessages&) = delete;
    QtMessages& operator=(const QtMessages&) = delete;

    static std::vector<std::string>& received() {
        static std::vector<std::string> messages;
        return messages;
    }

private:
    QtMessageHandler previous_;
};

// A colour profile libpng dislikes makes it warn on every start; the built-in one must not.
TEST(HeaderBand, ShowingTheBuiltInLogoPrintsNothing) {
    QWidget parent;
    testing::internal::CaptureStderr();
    std::vector<std::string> messages;
    {
        const QtMessages qt_messages;
        const HeaderBand band = build_header_band(&parent, LOGO_B64(), image_support());
        EXPECT_FALSE(band.logo_image.isNull());
        messages = QtMessages::received();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// The band as the window stacks it: header, rule, then the body filling the rest.
class HeaderBandInWindow : public testing::TestWithParam<bool> {};

TEST_P(HeaderBandInWindow, SitsAboveTheBodyAtFullWidth) {
    const bool with_logo = GetParam();
    QWidget window;
    window.setFixedSize(WINDOW_WIDTH, 520);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const HeaderBand band = build_header_band(&window, LOGO_B64(), with_logo);
    auto* body = new QWidget(&window);
    QPalette palette = body->palette();
    palette.setColor(QPalette::Window, QColor(LIGHT_BG));
    body->setPalette(palette);
    body->setAutoFillBackground(true);
    layout->addWidget(band.header);
    layout->addWidget(band.rule);
    layout->addWidget(body, 1);
    window.show();

    const QImage shot = window.grab().toImage();
    const std::string file = with_logo ? "header_band_logo.png" : "header_band_wordmark.png";
    shot.save(QString::fromStdString(file)); // under the build folder, to look at
    ASSERT_EQ(shot.size(), QSize(WINDOW_WIDTH, 520));

    const int rule_top = band.header->height();
    EXPECT_EQ(band.rule->geometry(), QRect(0, rule_top, WINDOW_WIDTH, 3));
    for (const int x : {0, WINDOW_WIDTH / 2, WINDOW_WIDTH - 1}) {
        EXPECT_EQ(shot.pixelColor(x, 0), QColor(WHITE)) << x;
        EXPECT_EQ(shot.pixelColor(x, rule_top - 1), QColor(WHITE)) << x;
        for (int y = rule_top; y < rule_top + 3; ++y) {
            EXPECT_EQ(shot.pixelColor(x, y), QColor(TNW_GREEN)) << x << "," << y;
        }
        EXPECT_EQ(shot.pixelColor(x, rule_top + 3), QColor(LIGHT_BG)) << x;
    }
    EXPECT_EQ(body->geometry().top(), rule_top + 3);

    const auto* subtitle = band.header->findChild<QLabel*>("subtitle_label");
    const QWidget* top = with_logo ? band.header->findChild<QWidget*>("logo_label")
                                   : band.header->findChild<QWidget*>("wordmark_row");
    ASSERT_NE(top, nullptr);
    const int space_above = with_logo ? 4 : 0;
    const int space_below = with_logo ? 2 : 0;
    EXPECT_EQ(top->y(), 16 + space_above);
    EXPECT_EQ(subtitle->y(), top->geometry().bottom() + 1 + space_below);
    EXPECT_EQ(rule_top, subtitle->geometry().bottom() + 1 + 4 + 16);
    // Centred (within the pixel that an odd leftover width cannot split).
    for (const QWidget* widget : {top, static_cast<const QWidget*>(subtitle)}) {
        const int left = widget->x();
        const int right = WINDOW_WIDTH - widget->geometry().right() - 1;
        EXPECT_LE(std::abs(left - right), 1) << widget->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Shot, HeaderBandInWindow, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& case_info) {
                             return case_info.param ? "Logo" : "Wordmark";
                         });

} // namespace
} // namespace pelorix
