#include "ui/window_geometry.h"

namespace pelorix {

namespace {

int floor_half(int n) {
    return n >= 0 ? n / 2 : -((-n + 1) / 2);
}

} // namespace

QPoint centred_window_position(QSize screen, QSize window) {
    return {floor_half(screen.width() - window.width()),
            floor_half(screen.height() - window.height())};
}

} // namespace pelorix
