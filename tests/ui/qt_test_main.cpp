// The main of the window tests: GoogleTest inside a QApplication.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // ctest runs the tests on the offscreen platform; listing them at build time, outside ctest,
    // needs it too, and no test ever wants a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Only the fonts the tests name, so that what fits does not depend on the machine's fonts.
    // A test that needs other fonts names its own configuration.
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE")) {
        qputenv("FONTCONFIG_FILE", PELORIX_TEST_FONTCONFIG);
    }
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
