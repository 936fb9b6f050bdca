#include "ui/logo.h"
#include "ui/palette.h"

#include <QColorSpace>
#include <QImage>
#include <algorithm>
#include <climits>
#include <gtest/gtest.h>

namespace pelorix {
namespace {

// What the header and its scaling rely on: the brand wordmark at 480 x 136, the header's
// 240 x 68 at 2x, opaque on white, in sRGB.
TEST(BuiltInLogo, IsAnOpaqueSrgbImageOfItsSize) {
    const QImage logo = QImage::fromData(LOGO_B64(), "PNG");
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), QSize(480, 136));
    EXPECT_EQ(logo.colorSpace(), QColorSpace(QColorSpace::SRgb));

    bool opaque = true;
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            opaque = opaque && qAlpha(logo.pixel(x, y)) == 255;
        }
    }
    EXPECT_TRUE(opaque);
    EXPECT_EQ(logo.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(logo.pixelColor(479, 135), QColor(Qt::white));
}

// The first word in the brand green, then the second in the brand blue.
TEST(BuiltInLogo, ShowsGreenThenBlue) {
    const QImage logo = QImage::fromData(LOGO_B64(), "PNG");
    int green_right = -1;
    int blue_left = INT_MAX;
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            const QColor colour = logo.pixelColor(x, y);
            if (colour == QColor(TNW_GREEN)) {
                green_right = std::max(green_right, x);
            } else if (colour == QColor(TNW_BLUE)) {
                blue_left = std::min(blue_left, x);
            }
        }
    }
    ASSERT_GE(green_right, 0);
    ASSERT_LT(blue_left, INT_MAX);
    EXPECT_LT(green_right, blue_left);
}

} // namespace
} // namespace pelorix
