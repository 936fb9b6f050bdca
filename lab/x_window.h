#pragma once

// The lab's view of the program's window from outside, through the X server it runs on:
// find it, close it as a window manager would, take a picture of it.

#include <X11/Xlib.h>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pelorix::lab {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

// The display named by DISPLAY; throws std::runtime_error when there is none.
DisplayHandle open_display();

// Waits until a window titled `title` is mapped (viewable) and returns it; None when the
// limit runs out first.
Window wait_for_window(Display* display, const std::string& title, std::chrono::milliseconds limit);

// What a window manager sends when the user presses the close box (WM_DELETE_WINDOW).
void request_close(Display* display, Window window);

// The sizes (width, height) of the icons the window offers the window manager in
// _NET_WM_ICON, in the order it lists them; empty when it offers none.
std::vector<std::pair<int, int>> icon_sizes(Display* display, Window window);

// Saves what the window shows as a PNG; throws std::runtime_error on failure.
void save_screenshot(Display* display, Window window, const std::string& path);

} // namespace pelorix::lab
