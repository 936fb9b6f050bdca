#pragma once

#include <QObject>
#include <vector>

class QPushButton;
class QScrollArea;
class QWidget;

namespace pelorix {

// Keyboard paging through the result cards: PageDown moves the focus to the first card that
// would not be wholly in view if the focused card stood at the top of the view, PageUp back
// by as much, Home and End to the first and the last card. The view follows the focus (the
// results area brings the focused card into view), and Tab still goes card by card. With the
// focus outside the cards, PageUp, PageDown and Home go to the first card and End to the
// last. Without the paging, the results area would scroll its view away from the focus.
class CardPaging : public QObject {
    Q_OBJECT

public:
    // `area` scrolls `cards`, the container of the cards; the keys work anywhere in `window`.
    CardPaging(QWidget* window, QScrollArea* area, QWidget* cards);

private:
    void go(int key);
    // The cards' buttons that can take the focus, top to bottom.
    std::vector<QPushButton*> buttons() const;

    QScrollArea* scroll_area;
    QWidget* card_container;
};

} // namespace pelorix
