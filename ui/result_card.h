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

    QPushButton* copy_btn() const { return copy_btn_; }
    // Lives exactly as long as the card.
    BoundText* btn_var() const { return btn_var_; }

private:
    BoundText* btn_var_;
    QPushButton* copy_btn_ = nullptr;
};

} // namespace pelorix
