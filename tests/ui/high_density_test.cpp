// Run with QT_SCALE_FACTOR set (2 and 1.5): the window on a dense screen.
#include "tests/ui/window_fixture.h"

#include <QLabel>
#include <QPixmap>
#include <cmath>

namespace pelorix::testing {
namespace {

class HighDensity : public WindowTest {};

TEST_F(HighDensity, TheLogoIsDrawnForTheScreensPixels) {
    const qreal ratio = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    ASSERT_GT(ratio, 1.0) << "set QT_SCALE_FACTOR";
    fake.plan({{.finds = {"192.168.1.40"}}});
    open();
    wait_until_finished();

    EXPECT_EQ(window->devicePixelRatioF(), ratio);
    auto* logo_label = child<QLabel>("logo_label");
    const QPixmap logo = logo_label->pixmap();
    EXPECT_EQ(logo.devicePixelRatio(), ratio);
    EXPECT_EQ(logo.size(), QSize(qRound(240 * ratio), qRound(68 * ratio)));
    EXPECT_EQ(logo_label->size(), QSize(240, 68)); // the layout is the same as at 1x
    EXPECT_EQ(window->size(), QSize(460, 520));

    const QPixmap shot = window->grab();
    EXPECT_EQ(shot.size(), QSize(qRound(460 * ratio), qRound(520 * ratio)));
    screenshot(QString("window_%1x").arg(ratio));
}

} // namespace
} // namespace pelorix::testing
