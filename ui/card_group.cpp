#include "ui/card_group.h"

#include "ui/pack_layout.h"

namespace pelorix {

CardGroup::CardGroup(QWidget* parent) : QWidget(parent), layout_(new PackLayout(this)) {
    setObjectName("card_group");
}

void CardGroup::add(QWidget* card) {
    layout_->add(card, {.pad_after = CARD_GAP});
    // While the group is hidden this only marks the card to be shown with it.
    card->show();
}

} // namespace pelorix
