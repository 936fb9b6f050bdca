#include "ui/flat_button.h"

#include "ui/fonts.h"

#include <QPushButton>

namespace pelorix {

void make_flat_button(QPushButton* button) {
    button->setFont(brand_font(9, true));
    button->setCursor(Qt::PointingHandCursor);
    // Tab reaches it and Space presses it; a mouse click leaves no focus mark behind.
    button->setFocusPolicy(Qt::TabFocus);
}

} // namespace pelorix
