#include "lab/png_file.h"

#include <QImage>

namespace pelorix::lab {

bool save_png(const std::vector<std::uint32_t>& rgb, int width, int height,
              const std::string& path) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.setPixel(x, y, rgb[static_cast<std::size_t>(y) * width + x] | 0xff000000u);
        }
    }
    return picture.save(QString::fromStdString(path), "PNG");
}

} // namespace pelorix::lab
