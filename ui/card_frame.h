#pragma once

#include <QWidget>

namespace pelorix {

// A card of the results area: its white ground and coloured border come from the window's
// style sheet, by the card's object name.
class CardFrame : public QWidget {
    Q_OBJECT

public:
    static constexpr int BORDER_PX = 2;

    explicit CardFrame(QWidget* parent);
};

} // namespace pelorix
