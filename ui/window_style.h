#pragma once

#include <QString>

namespace pelorix {

// Every colour of the window, by object name, all from the palette: the one style sheet the
// window sets on itself. The progress bar, the cards and the buttons are drawn by it rather
// than by the platform's style, so they look the same everywhere.
QString window_style_sheet();

} // namespace pelorix
