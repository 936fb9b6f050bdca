#pragma once

#include <QByteArray>

namespace pelorix {

// The built-in logo: the PNG file assets/logo.png, compiled into the program as a Qt resource.
// It is kept as the PNG's own bytes rather than as base64 text: the resource compiler embeds
// binary files as they are, so base64 would only make the program a third larger and add a
// decoding step. Named like the constant it is; a function only so that no static initialiser
// reads it before the resource is registered. Empty if the resource is missing.
QByteArray LOGO_B64();

} // namespace pelorix
