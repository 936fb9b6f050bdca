#include "ui/card_frame.h"

#include "ui/palette.h"

#include <QPainter>

namespace pelorix {

CardFrame::CardFrame(const QColor& border, QWidget* parent) : QWidget(parent), border_(border) {}

void CardFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), border_);
    painter.fillRect(rect().adjusted(BORDER_PX, BORDER_PX, -BORDER_PX, -BORDER_PX), QColor(WHITE));
}

} // namespace pelorix
