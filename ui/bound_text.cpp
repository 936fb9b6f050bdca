#include "ui/bound_text.h"

#include <utility>

namespace pelorix {

BoundText::BoundText(QString text, QObject* parent) : QObject(parent), text_(std::move(text)) {}

void BoundText::set(const QString& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    emit changed(text_);
}

} // namespace pelorix
