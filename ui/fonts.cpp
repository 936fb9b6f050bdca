#include "ui/fonts.h"

namespace pelorix {

QFont brand_font(int points, bool bold) {
    QFont font(FONT_FAMILY);
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

} // namespace pelorix
