#pragma once

#include <QString>

class QWidget;

namespace pelorix::testing {

// Saves what `window` shows as <build folder>/screenshots/<name>.png.
void save_screenshot(QWidget* window, const QString& name);

} // namespace pelorix::testing
