#include "ui/window_geometry.h"

#include <gtest/gtest.h>

namespace pelorix {
namespace {

struct Case {
    QSize screen;
    QPoint expected;
};

TEST(CentredWindowPosition, SplitsTheRoomLeftOverFlooringHalves) {
    const QSize window(WINDOW_WIDTH, WINDOW_HEIGHT);
    const Case cases[] = {
        {{1920, 1080}, {730, 280}},
        {{1366, 768}, {453, 124}},
        {{1365, 767}, {452, 123}}, // odd room: the half pixel is dropped
        {{460, 520}, {0, 0}},
        {{459, 519}, {-1, -1}}, // smaller than the window: floored, not truncated to 0
        {{401, 301}, {-30, -110}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(centred_window_position(c.screen, window), c.expected)
            << c.screen.width() << "x" << c.screen.height();
    }
}

} // namespace
} // namespace pelorix
