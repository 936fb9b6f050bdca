#include "ui/fitted_label.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

namespace pelorix {

namespace {

// Fine enough that the type is only as much smaller as it must be.
constexpr qreal STEP_POINTS = 0.25;

} // namespace

FittedLabel::FittedLabel(const QString& text, qreal smallest_points, QWidget* parent)
    : QLabel(text, parent), smallest_points_(smallest_points) {}

const QFont& FittedLabel::shown_font() const {
    return shown_font_;
}

void FittedLabel::fit() {
    const qreal room = contentsRect().width();
    shown_font_ = font();
    for (qreal points = font().pointSizeF(); points > smallest_points_; points -= STEP_POINTS) {
        shown_font_.setPointSizeF(points);
        if (QFontMetricsF(shown_font_, this).horizontalAdvance(text()) <= room) {
            return;
        }
    }
    shown_font_.setPointSizeF(smallest_points_);
}

void FittedLabel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setFont(shown_font_);
    style()->drawItemText(&painter, contentsRect(), alignment(), palette(), isEnabled(), text(),
                          foregroundRole());
}

void FittedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void FittedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        fit();
    }
}

} // namespace pelorix
