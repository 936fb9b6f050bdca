#pragma once

#include <QWidget>

class QVBoxLayout;

namespace pelorix {
// The cards that arrive together, stacked as in the results area, and shown at once: on X,
// Qt asks the X server where the pointer is each time a widget is shown over the window, so
// a group shown once costs one round trip instead of one per card. It draws nothing itself.
class CardGroup : public QWidget {
    Q_OBJECT

public:
    // The gap below every card.
    static constexpr int CARD_GAP = 10;

    explicit CardGroup(QWidget* parent);

    // `card` shows with the group, below the cards added before it.
    void add(QWidget* card);

private:
    QVBoxLayout* card_layout;
};

} // namespace pelorix
