#include "tests/ui/screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace pelorix::testing {

void save_screenshot(QWidget* window, const QString& name) {
    QCoreApplication::sendPostedEvents(); // pending layout requests first
    const QDir dir(PELORIX_SCREENSHOT_DIR);
    dir.mkpath(".");
    window->grab().save(dir.filePath(name + ".png"));
}

} // namespace pelorix::testing
