#pragma once

#include "ui/card_frame.h"

namespace pelorix {

// The red card shown after a sweep without finds, with what to check.
class NotFoundCard : public CardFrame {
    Q_OBJECT

public:
    explicit NotFoundCard(QWidget* parent);
};

} // namespace pelorix
