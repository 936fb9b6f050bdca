#pragma once

#include <QString>

namespace pelorix {

// The colours of the window body and everything in it, by object name, all from the
// palette. The progress bar and the buttons are drawn by the style sheet rather than by the
// platform's style, so they look the same everywhere.
QString body_style_sheet();

} // namespace pelorix
