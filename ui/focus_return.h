#pragma once

#include <QString>

class QPushButton;

namespace pelorix {

// Hands the keyboard focus back to the button that started a run, once the run has ended.
// The button is disabled and hidden while the run is under way, which takes the focus away
// from it; a keyboard user would otherwise have to find their way back, and a screen reader
// would have nothing to say when the result arrives. The button's accessible description
// carries the run's end status, so a screen reader speaks the result with the focus.
//
// The focus goes back to "Scan Again" rather than to the first card: it is where the user
// was, it is there whether printers were found or not, and Tab goes on from it to the first
// card.
class FocusReturn {
public:
    // Before the button gives up the focus.
    void run_starting(const QPushButton* button);
    // After the button is shown and enabled again.
    void run_ended(QPushButton* button, const QString& status);

private:
    bool from_keyboard = false;
};

} // namespace pelorix
