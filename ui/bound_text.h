#pragma once

#include <QObject>
#include <QString>

namespace pelorix {

// A text that widgets display: setting it changes every bound widget, with no further call.
// GUI thread only.
class BoundText : public QObject {
    Q_OBJECT

public:
    explicit BoundText(QString text = {}, QObject* parent = nullptr);

    const QString& get() const { return text_; }
    void set(const QString& text);

    // Shows the text on `widget` (anything with setText, such as a label or a button) from
    // now on; the binding ends when either side is destroyed.
    template <typename Widget> void bind(Widget* widget) {
        widget->setText(text_);
        connect(this, &BoundText::changed, widget,
                [widget](const QString& text) { widget->setText(text); });
    }

signals:
    void changed(const QString& text);

private:
    QString text_;
};

} // namespace pelorix
