#include "ui/card_frame.h"

namespace pelorix {

CardFrame::CardFrame(QWidget* parent) : QWidget(parent) {
    // A QWidget subclass draws its style sheet box only when asked to.
    setAttribute(Qt::WA_StyledBackground);
}

} // namespace pelorix
