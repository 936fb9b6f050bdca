#include "ui/fonts.h"

#include <QStringList>

namespace pelorix {

QFont brand_font(int points, bool bold) {
    QFont font;
    font.setFamilies({FONT_FAMILY, FONT_SUBSTITUTE});
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

} // namespace pelorix
