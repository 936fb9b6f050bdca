#include "ui/focus_return.h"

#include <QPushButton>

namespace pelorix {

void FocusReturn::run_starting(const QPushButton* button) {
    // A click gives the button no focus (it takes focus from Tab only), so only a run
    // started from the keyboard finds the focus on it.
    from_keyboard = button->hasFocus();
}

void FocusReturn::run_ended(QPushButton* button, const QString& status) {
    button->setAccessibleDescription(status);
    if (from_keyboard) {
        from_keyboard = false;
        button->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace pelorix
