#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QWidget>

namespace pelorix {

// The logo is shown this wide; its height follows the image's aspect ratio, truncated.
inline constexpr int LOGO_WIDTH = 240; // pixels

// What a screen reader says for the logo: the text the image shows.
inline constexpr const char* WORDMARK_TEXT = "tarnwell radudo";
inline constexpr const char* SUBTITLE_TEXT = "Pelorix — Network Setup Tool";

// The branded top of the window, built by build_header_band. Both widgets are children of the
// parent given there; the window places them, the rule directly below the header.
struct HeaderBand {
    // White container with the logo (or, when it cannot be shown, the text wordmark) and the
    // subtitle. Keeps its natural height.
    QWidget* header = nullptr;
    // The 3 px green rule between header and body, as wide as the window.
    QWidget* rule = nullptr;
    // The scaled logo the header shows; null when the wordmark is shown instead. The window
    // keeps it for as long as it lives.
    QPixmap logo_image;
};

// Whether this Qt can decode PNG images. Asked of Qt once, on the first call.
bool image_support();

// Builds the header and the rule as children of `parent`; their colours come from the
// window's style sheet (window_style_sheet()), by object name. `logo` holds the bytes of an image
// file (LOGO_B64() for the built-in one). Without image support, or when the logo is empty,
// cannot be decoded, or would be less than one pixel high at LOGO_WIDTH, the header shows the
// two-colour text wordmark instead; nothing is reported.
HeaderBand build_header_band(QWidget* parent, const QByteArray& logo, bool image_support);

} // namespace pelorix
