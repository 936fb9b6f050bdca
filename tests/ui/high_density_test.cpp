// Run with QT_SCALE_FACTOR set (2 and 1.5): the window on a dense screen.
#include "tests/ui/window_fixture.h"
#include "ui/lanczos.h"
#include "ui/logo.h"

#include <QLabel>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <vector>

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

// How abruptly an image's edges change, in its own pixels: of the luminance steps between
// neighbouring pixels that are more than a tenth of the image's contrast, the step that nine
// tenths of them stay below, as a share of the contrast. An edge drawn for the screen's pixels
// changes within a pixel or two; one scaled up spreads over as many pixels more.
double edge_steepness(const QImage& image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    int darkest = 255;
    int lightest = 0;
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            darkest = std::min<int>(darkest, grey.constScanLine(y)[x]);
            lightest = std::max<int>(lightest, grey.constScanLine(y)[x]);
        }
    }
    const int contrast = lightest - darkest;
    std::vector<int> steps;
    for (int y = 0; y + 1 < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        const uchar* next = grey.constScanLine(y + 1);
        for (int x = 0; x + 1 < grey.width(); ++x) {
            for (const int step : {std::abs(line[x + 1] - line[x]), std::abs(next[x] - line[x])}) {
                if (step * 10 > contrast) {
                    steps.push_back(step);
                }
            }
        }
    }
    if (contrast == 0 || steps.empty()) {
        return 0;
    }
    std::sort(steps.begin(), steps.end());
    return double(steps[steps.size() * 9 / 10]) / contrast;
}

// On a dense screen the logo is drawn for the screen's pixels, not scaled up from a smaller
// image: its edges gain sharpness over the 1x logo scaled up, as the text's do.
TEST_F(HighDensity, TheLogosEdgesAreDrawnForTheScreensPixels) {
    const qreal ratio = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    ASSERT_GT(ratio, 1.0) << "set QT_SCALE_FACTOR";
    open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    settle();

    const QImage logo = child<QLabel>("logo_label")->pixmap().toImage();
    const QImage text = child<QLabel>("subtitle_label")->grab().toImage();
    ASSERT_EQ(logo.size(), QSize(qRound(240 * ratio), qRound(68 * ratio)));
    ASSERT_GT(text.width(), 100);
    // Each against itself drawn for a 1x screen and scaled up to this one's pixels.
    const auto scaled_up_from_1x = [ratio](const QImage& image) {
        const QSize logical(qRound(image.width() / ratio), qRound(image.height() / ratio));
        return lanczos_scale(lanczos_scale(image, logical), image.size());
    };
    const double logo_gain = edge_steepness(logo) / edge_steepness(scaled_up_from_1x(logo));
    const double text_gain = edge_steepness(text) / edge_steepness(scaled_up_from_1x(text));
    std::cout << "edge steepness at " << ratio << "x: logo " << edge_steepness(logo)
              << ", subtitle text " << edge_steepness(text) << "; gained over 1x scaled up: logo "
              << logo_gain << ", text " << text_gain << "\n";

    // Well above what scaling up gives (1); at 2x, where the image is shown pixel for pixel,
    // as much as the text. At a fractional ratio the filter's own spread stays (1.5x: 1.46
    // against the text's 1.97).
    EXPECT_GT(logo_gain, 1.3);
    if (ratio == 2.0) {
        EXPECT_GE(logo_gain, 0.9 * text_gain);
    }
}

} // namespace
} // namespace pelorix::testing
