#pragma once

#include <QImage>
#include <QSize>

namespace pelorix {

// Scales `image` to `size` with a three-lobed Lanczos filter (a = 3), the way Pillow's LANCZOS
// filter does it, so the logo looks as crisp as the design tools that drew it show it: first
// along rows, then along columns; the kernel is widened by the scale factor when shrinking, so
// every source pixel counts; the weights of each output pixel are normalised to sum to one.
// Colours are filtered premultiplied by their alpha, so transparent pixels do not bleed their
// colour into visible ones. Each pass rounds and clamps every channel to 0-255.
//
// Returns an image in QImage::Format_RGBA8888 (the pixels unchanged when `image` already has
// `size`), or a null image when `image` is null or `size` is not at least one pixel in both
// directions.
QImage lanczos_scale(const QImage& image, QSize size);

} // namespace pelorix
