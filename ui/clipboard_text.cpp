#include "ui/clipboard_text.h"

#include <QClipboard>
#include <QGuiApplication>

namespace pelorix {

bool put_on_clipboard(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
    return clipboard->text() == text;
}

} // namespace pelorix
