#pragma once

#include <QFont>

namespace pelorix {

// Every text of the window asks for this family first: Windows has it.
inline constexpr const char* FONT_FAMILY = "Segoe UI";
// Then for this one, where "Segoe UI" is missing (Linux: Debian's fonts-crosextra-carlito).
// Measured on the longest card ("192.168.100.254" with "✓ Copied!", 372 px of room) and the
// tips: Carlito leaves 26 px to spare (Lato 7, Cantarell 2); DejaVu Sans, Qt's own pick, is
// 84 px too wide and cuts the tips, Liberation Sans, Noto Sans and Open Sans 10 to 15 px.
inline constexpr const char* FONT_SUBSTITUTE = "Carlito";

// The brand font at `points` (typographic points, not pixels).
QFont brand_font(int points, bool bold = false);

} // namespace pelorix
