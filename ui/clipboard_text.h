#pragma once

#include <QString>

namespace pelorix {

// Clears the system clipboard, then puts `text` on it. True only when the clipboard holds
// `text` afterwards, read back from it: a clipboard can refuse (a Wayland session without a
// seat, another program holding the Windows clipboard open), and Qt then only warns.
bool put_on_clipboard(const QString& text);

} // namespace pelorix
