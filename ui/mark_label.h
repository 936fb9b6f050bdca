#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

namespace pelorix {

// A one-line label that begins with a mark (✅, ❌) and keeps the height of its text font.
// Whatever font supplies the mark, the mark is drawn at the line's own size: a fallback face
// with huge glyphs or line metrics (a bitmap emoji face with one 128 px size, as under Wine)
// can neither make the line taller nor push the text aside. text() is the whole line, mark
// included, for screen readers and tests.
class MarkLabel : public QLabel {
    Q_OBJECT

public:
    // Shows `mark`, two spaces and `text`.
    MarkLabel(const QString& mark, const QString& text, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    const QPixmap& mark_image() const;

    QString mark_;
    QString rest_; // what follows the mark
    // Both worked out on first use, again after a change of font, style or colour.
    mutable QSize size_hint_;
    mutable QPixmap mark_image_;
};

} // namespace pelorix
