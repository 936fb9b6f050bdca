// Runs the GoogleTest suites inside a QApplication (tests run on the offscreen platform).
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS(); // test discovery at build time needs no display
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
