#include "tests/ui/window_fixture.h"
#include "ui/palette.h"

#include <QIcon>
#include <QImage>
#include <QList>
#include <QSize>
#include <algorithm>

namespace pelorix::testing {
namespace {

using AppIcon = WindowTest;

// The window carries the brand icon, with a drawing for every size the desktop asks for, so
// that no size is a blurred scaling of another.
TEST_F(AppIcon, TheWindowOffersTheBrandIconAtEveryDrawnSize) {
    open();
    const QIcon icon = window->windowIcon();
    ASSERT_FALSE(icon.isNull());
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    const QList<QSize> drawn{{16, 16}, {22, 22}, {24, 24},   {32, 32},
                             {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    EXPECT_EQ(sizes, drawn);

    for (const QSize size : drawn) {
        const QImage image = icon.pixmap(size).toImage();
        ASSERT_EQ(image.size(), size);
        // A point at a fraction of the width and of the height.
        auto at = [&](double x, double y) {
            return image.pixelColor(static_cast<int>(x * size.width()),
                                    static_cast<int>(y * size.height()));
        };
        EXPECT_EQ(at(0, 0).alpha(), 0) << size.width() << ": rounded corner";
        // Left of the printer, on the tile; inside the printer's body.
        EXPECT_EQ(at(0.07, 0.5), QColor(TNW_BLUE)) << size.width();
        EXPECT_EQ(at(0.25, 0.6), QColor(WHITE)) << size.width();
    }
}

} // namespace
} // namespace pelorix::testing
