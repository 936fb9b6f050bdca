#include "ui/card_group.h"

#include <QVBoxLayout>

namespace pelorix {

CardGroup::CardGroup(QWidget* parent) : QWidget(parent), card_layout(new QVBoxLayout(this)) {
    setObjectName("card_group");
    card_layout->setContentsMargins(0, 0, 0, CARD_GAP);
    card_layout->setSpacing(CARD_GAP);
}

void CardGroup::add(QWidget* card) {
    card_layout->addWidget(card);
    // While the group is hidden this only marks the card to be shown with it.
    card->show();
}

} // namespace pelorix
