#pragma once

#include <QIcon>

namespace pelorix {

// The application icon, compiled in from assets/icon/ at every size drawn for it, so that
// the window manager and the task bar pick the drawing made for their size rather than a
// scaled one. The same art is installed into the desktop's icon theme.
QIcon app_icon();

} // namespace pelorix
