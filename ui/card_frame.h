#pragma once

#include <QColor>
#include <QWidget>

namespace pelorix {

// A white card with a coloured border, the container of both kinds of result card.
class CardFrame : public QWidget {
    Q_OBJECT

public:
    static constexpr int BORDER_PX = 2;

    CardFrame(const QColor& border, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor border_;
};

} // namespace pelorix
