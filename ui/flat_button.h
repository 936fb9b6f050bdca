#pragma once

class QPushButton;

namespace pelorix {

// What both of the window's flat buttons share: the font, the hand cursor and keyboard use.
// Their colours and inner margins come from the style sheet.
void make_flat_button(QPushButton* button);

} // namespace pelorix
