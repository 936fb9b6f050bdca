#pragma once

#include <QFont>

namespace pelorix {

// Every text of the window uses this family; where it is missing, Qt substitutes one.
inline constexpr const char* FONT_FAMILY = "Segoe UI";

// The brand font at `points` (typographic points, not pixels).
QFont brand_font(int points, bool bold = false);

} // namespace pelorix
