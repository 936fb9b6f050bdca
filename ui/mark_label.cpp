#include "ui/mark_label.h"

#include "ui/lanczos.h"

#include <QEvent>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace pelorix {

namespace {

// The mark is drawn this large first and then scaled down, so that it stays sharp.
constexpr int DRAW_PX = 64;
// Room for a mark whose ink reaches beyond its advance or line (pixels, each side).
constexpr int MARGIN_PX = DRAW_PX;
// A fallback face can report any size at all; a mark drawn larger than this is cut.
constexpr int MAX_CANVAS_PX = 1024;

// The smallest rectangle holding every pixel of `image` (QImage::Format_RGBA8888) that is not
// fully transparent.
QRect ink(const QImage& image) {
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (line[4 * x + 3] != 0) { // R, G, B, A
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// `mark` as `font` draws it in `colour`, cut to its ink and scaled to fit `box` (device
// pixels) with its own proportions. Null when the font draws nothing for it.
QImage draw_mark(const QString& mark, QFont font, const QColor& colour, QSize box) {
    font.setPixelSize(DRAW_PX);
    QTextLayout layout(mark, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    const auto clamp = [](qreal length) {
        return std::clamp(int(std::ceil(length)) + 2 * MARGIN_PX, 1, MAX_CANVAS_PX);
    };
    // Already in the format lanczos_scale works in: converting a large image, Qt would hand
    // the work to threads of its own.
    QImage canvas(clamp(line.naturalTextWidth()), clamp(line.height()), QImage::Format_RGBA8888);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setPen(colour);
        layout.draw(&painter, QPointF(MARGIN_PX, MARGIN_PX));
    }
    const QRect drawn = ink(canvas);
    if (drawn.isEmpty()) {
        return {};
    }
    // The logo's filter; Qt's smooth scaling would use threads of its own too.
    const QSize fitted = drawn.size().scaled(box, Qt::KeepAspectRatio).expandedTo({1, 1});
    return lanczos_scale(canvas.copy(drawn), fitted);
}

} // namespace

MarkLabel::MarkLabel(const QString& mark, const QString& text, QWidget* parent)
    : QLabel(mark + "  " + text, parent), mark_(mark), rest_("  " + text) {}

// The mark takes a square one em wide, as an emoji in the text font's own size does.
QSize MarkLabel::sizeHint() const {
    if (!size_hint_.isValid()) {
        const QSize rest =
            fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), Qt::TextSingleLine, rest_).size();
        size_hint_ = QSize(QFontInfo(font()).pixelSize() + rest.width(), rest.height())
                         .grownBy(contentsMargins());
    }
    return size_hint_;
}

QSize MarkLabel::minimumSizeHint() const {
    return sizeHint();
}

const QPixmap& MarkLabel::mark_image() const {
    if (!mark_image_.isNull()) {
        return mark_image_;
    }
    const qreal ratio = devicePixelRatioF();
    const QColor colour = palette().color(foregroundRole());
    // Every card shows the same mark: it is drawn once.
    const QString key =
        QString("pelorix-mark:%1:%2:%3:%4").arg(mark_, font().key(), colour.name()).arg(ratio);
    if (!QPixmapCache::find(key, &mark_image_)) {
        const int side = std::max(1, int(std::lround(QFontInfo(font()).pixelSize() * ratio)));
        QImage image = draw_mark(mark_, font(), colour, {side, side});
        if (image.isNull()) {
            image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
        }
        mark_image_ = QPixmap::fromImage(image);
        mark_image_.setDevicePixelRatio(ratio);
        QPixmapCache::insert(key, mark_image_);
    }
    return mark_image_;
}

void MarkLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = contentsRect();
    const int em = QFontInfo(font()).pixelSize();
    const QPixmap& image = mark_image();
    const QSizeF shown = image.deviceIndependentSize();
    // Centred in the em square, which is centred on the line.
    const QPointF at(area.left() + (em - shown.width()) / 2,
                     area.top() + (area.height() - shown.height()) / 2);
    painter.drawPixmap(at, image);
    style()->drawItemText(&painter, area.adjusted(em, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          palette(), isEnabled(), rest_, foregroundRole());
}

void MarkLabel::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange:
        size_hint_ = {};
        mark_image_ = {};
        break;
    case QEvent::PaletteChange:
        mark_image_ = {};
        break;
    default:
        break;
    }
    QLabel::changeEvent(event);
}

} // namespace pelorix
