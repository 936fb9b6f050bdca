#pragma once

#include "discovery/scan_result.h"
#include "ui/card_frame.h"

#include <QPushButton>

namespace pelorix {

class BoundText;

inline constexpr const char* COPY_IP_CAPTION = "Copy IP";
inline constexpr const char* COPIED_CAPTION = "✓ Copied!";

// The card of one printer found: its name, its address in large type and a "Copy IP" button
// whose caption belongs to this card alone.
class ResultCard : public CardFrame {
    Q_OBJECT

public:
    ResultCard(const ScanResult& result, QWidget* parent);

    // The button's caption; it lives exactly as long as the card.
    BoundText* const btn_var;
    QPushButton* const copy_btn;
};

} // namespace pelorix
