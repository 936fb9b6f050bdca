#include "ui/card_paging.h"

#include "ui/result_card.h"

#include <QApplication>
#include <QScrollArea>
#include <QShortcut>
#include <algorithm>

namespace pelorix {

namespace {

// The card that holds `button`, in the coordinates of the cards' container.
QRect card_rect(const QPushButton* button, const QWidget* cards) {
    const QWidget* card = button->parentWidget();
    while (qobject_cast<const ResultCard*>(card) == nullptr && card->parentWidget() != cards) {
        card = card->parentWidget();
    }
    return {card->mapTo(cards, QPoint(0, 0)), card->size()};
}

} // namespace

CardPaging::CardPaging(QWidget* window, QScrollArea* area, QWidget* cards)
    : QObject(window), scroll_area(area), card_container(cards) {
    // Shortcuts come before the focused button and the results area, which would scroll.
    for (const int key : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End}) {
        auto* shortcut = new QShortcut(QKeySequence(key), window);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, key] { go(key); });
    }
}

std::vector<QPushButton*> CardPaging::buttons() const {
    std::vector<QPushButton*> found;
    for (ResultCard* card : card_container->findChildren<ResultCard*>()) {
        if (card->copy_btn->isVisible() && card->copy_btn->isEnabled()) {
            found.push_back(card->copy_btn);
        }
    }
    std::sort(found.begin(), found.end(), [this](const QPushButton* a, const QPushButton* b) {
        return card_rect(a, card_container).top() < card_rect(b, card_container).top();
    });
    return found;
}

void CardPaging::go(int key) {
    const std::vector<QPushButton*> all = buttons();
    if (all.empty()) {
        return;
    }
    const auto focused = std::find(all.begin(), all.end(), QApplication::focusWidget());
    const int page = scroll_area->viewport()->height();
    QPushButton* target = all.front();
    if (key == Qt::Key_End) {
        target = all.back();
    } else if (focused != all.end() && key == Qt::Key_PageDown) {
        const int limit = card_rect(*focused, card_container).top() + page;
        const auto below = std::find_if(focused + 1, all.end(), [&](const QPushButton* b) {
            return card_rect(b, card_container).bottom() + 1 > limit;
        });
        target = below != all.end() ? *below : all.back();
    } else if (focused != all.end() && key == Qt::Key_PageUp) {
        const int limit = card_rect(*focused, card_container).bottom() + 1 - page;
        target = *focused;
        for (auto it = all.begin(); it != focused; ++it) {
            if (card_rect(*it, card_container).top() < limit) {
                target = *it;
            }
        }
        if (target == *focused) {
            target = all.front();
        }
    }
    target->setFocus(Qt::TabFocusReason);
}

} // namespace pelorix
