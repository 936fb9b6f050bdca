#pragma once

#include <QScrollArea>

class QScrollBar;

namespace pelorix {

// The scrolling view of the cards. It asks for the whole height of its cards, so that while
// they fit it is just as tall as they are and shows no scroll bar; when the window has less
// room, it scrolls: mouse wheel, its scroll bar, and keyboard focus moving to a card brings
// that card into view.
//
// The scroll bar stands beside the area, in the margin to its right, rather than inside it:
// the cards keep their full width whether it shows or not. It shows only while the cards
// need more height than the area has.
class ResultsArea : public QScrollArea {
    Q_OBJECT

public:
    static constexpr int SCROLL_BAR_GAP = 9;   // pixels between the cards and the bar
    static constexpr int SCROLL_BAR_WIDTH = 8; // pixels

    // `cards` is the container of the cards; `parent` also holds the scroll bar.
    ResultsArea(QWidget* cards, QWidget* parent);

    QSize sizeHint() const override;
    // None: with no cards it takes no room at all.
    QSize minimumSizeHint() const override;
    // The cards' height at `width`: a card whose text wraps grows as the area narrows.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    // The bar the user sees, in the parent beside the area.
    QScrollBar* const scroll_bar;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fit_cards();
    void place_scroll_bar();
    // Range, steps and visibility of the bar the user sees, from the area's own.
    void mirror_inner_bar();
    void bring_into_view(QWidget* focused);
};

} // namespace pelorix
